// The real clock on Linux: the system's real time, and the C library's zone
// rules (TZ, else /etc/localtime) for the local reading.
#include <chrono>
#include <ctime>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"

namespace dormivo {

namespace {
std::int64_t FloorToSecond(std::int64_t ms) { return (ms >= 0 ? ms : ms - 999) / 1000 * 1000; }
}  // namespace

std::int64_t SystemClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return kUnixEpochMs +
           duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UtcOffsetMs(std::int64_t utcMs) const {
    const std::int64_t second = FloorToSecond(utcMs);
    const auto t = static_cast<std::time_t>((second - kUnixEpochMs) / 1000);
    std::tm tm{};
    // localtime_r keeps the zone it first read: a zone changed while the
    // program runs is read again here (a stat when nothing changed).
    ::tzset();
    if (localtime_r(&t, &tm) == nullptr) return 0;
    // From the fields rather than tm_gmtoff, so that a zone that counts leap
    // seconds reads as it shows (second 60 reads as the next minute's 0).
    return FieldsToMilliseconds({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                 tm.tm_min, tm.tm_sec, 0}) -
           second;
}

}  // namespace dormivo
