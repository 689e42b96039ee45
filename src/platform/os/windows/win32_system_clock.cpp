// The real clock on Windows: the system's UTC time, and the system's
// time-zone information (read afresh, so a change of zone counts at once).
#include "platform/os/windows/win32_time_zone.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"

namespace dormivo {

std::int64_t SystemClock::UtcMilliseconds() const {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME counts 100 ns steps from 1601-01-01 00:00 UTC.
    static const std::int64_t epochMs = FieldsToMilliseconds({1601, 1, 1, 0, 0, 0, 0});
    return epochMs + static_cast<std::int64_t>(ticks / 10'000);
}

std::int64_t SystemClock::UtcOffsetMs(std::int64_t utcMs) const {
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
    return UtcOffsetUnder(zone, utcMs);
}

}  // namespace dormivo
