#include "platform/os/windows/win32_time_zone.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/date_time.h"

namespace dormivo {

namespace {
// The zone's rules in force in a year: its dynamic rules where the system
// keeps them, else its own yearly rule.
TIME_ZONE_INFORMATION RulesForYear(const DYNAMIC_TIME_ZONE_INFORMATION& zone, WORD year) {
    TIME_ZONE_INFORMATION rules;
    DYNAMIC_TIME_ZONE_INFORMATION copy = zone;
    if (!zone.DynamicDaylightTimeDisabled && ::GetTimeZoneInformationForYear(year, &copy, &rules))
        return rules;
    rules.Bias = zone.Bias;
    std::copy(std::begin(zone.StandardName), std::end(zone.StandardName), rules.StandardName);
    rules.StandardDate = zone.StandardDate;
    rules.StandardBias = zone.StandardBias;
    std::copy(std::begin(zone.DaylightName), std::end(zone.DaylightName), rules.DaylightName);
    rules.DaylightDate = zone.DaylightDate;
    rules.DaylightBias = zone.DaylightBias;
    return rules;
}
}  // namespace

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
    // The year's rules and the plain conversion (the dynamic conversion of
    // later systems is missing under Wine).
    const TIME_ZONE_INFORMATION rules = RulesForYear(zone, utc.wYear);
    SYSTEMTIME local;
    if (!::SystemTimeToTzSpecificLocalTime(&rules, &utc, &local)) return standard;
    return FieldsToMilliseconds({local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                                 local.wSecond, 0}) -
           second;
}

}  // namespace dormivo
