#include "platform/os/windows/win32_time_zone.h"

#include "platform/rtl/date_time.h"

namespace dormivo {

std::int64_t UtcOffsetUnder(const DYNAMIC_TIME_ZONE_INFORMATION& zone, std::int64_t utcMs) {
    const std::int64_t standard = -static_cast<std::int64_t>(zone.Bias) * 60'000;
    const std::int64_t second = (utcMs >= 0 ? utcMs : utcMs - 999) / 1000 * 1000;
    const DateTimeFields f = MillisecondsToFields(second);
    // SYSTEMTIME's range.
    if (f.Year < 1601 || f.Year > 30827) return standard;
    const SYSTEMTIME utc{static_cast<WORD>(f.Year),
                         static_cast<WORD>(f.Month),
                         0,
                         static_cast<WORD>(f.Day),
                         static_cast<WORD>(f.Hour),
                         static_cast<WORD>(f.Minute),
                         static_cast<WORD>(f.Second),
                         0};
    SYSTEMTIME local;
    if (!::SystemTimeToTzSpecificLocalTimeEx(&zone, &utc, &local)) return standard;
    return FieldsToMilliseconds({local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                                 local.wSecond, 0}) -
           second;
}

}  // namespace dormivo
