#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/rtl/clock.h"

namespace dormivo {

SystemTime SystemClock::LocalTime() const {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto secs = floor<seconds>(sinceEpoch);
    const auto ms = duration_cast<milliseconds>(sinceEpoch - secs).count();
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm tm{};
    // localtime_r keeps the zone it first read: a zone changed while the
    // program runs is read again here (a stat when nothing changed).
    ::tzset();
    if (localtime_r(&t, &tm) == nullptr) gmtime_r(&t, &tm);
    // A leap-second-aware zone can report second 60; that second does not encode.
    return {tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday,          tm.tm_hour,
            tm.tm_min,         std::min(tm.tm_sec, 59), static_cast<int>(ms)};
}

}  // namespace dormivo
