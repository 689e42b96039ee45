// Date-time values and the handful of run-time operations the scheduler
// needs. A TDateTime counts whole days since 1899-12-30 plus the fraction of
// the day, in local wall-clock time; results are exact to the millisecond.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/int_text.h"

namespace dormivo {

using TDateTime = double;

// Process-wide format settings read by the text conversions below.
struct FormatSettings {
    char DateSeparator = '-';
    std::string ShortDateFormat = "yyyy-mm-dd";
    std::string LongDateFormat = "yyyy-mm-dd";
    char TimeSeparator = ':';
};

// The settings of this process; the main window sets its date formats here
// before anything is formatted or parsed.
FormatSettings& GlobalFormatSettings();

struct DateTimeFields {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Encoding: false (Try*) or EConvertError "Invalid argument to date encode"
// when a field is out of range.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(const DateTimeFields& fields);

// Rounds to whole milliseconds (half to even) and splits into fields.
DateTimeFields DecodeDateTime(TDateTime value);
// The same instant as whole milliseconds since 1899-12-30 00:00, for exact
// comparisons and differences.
std::int64_t DateTimeToMilliseconds(TDateTime value);

// 1970-01-01 00:00 in whole milliseconds since 1899-12-30 00:00.
inline constexpr std::int64_t kUnixEpochMs = 25'569LL * 86'400'000;

// Whole milliseconds since 1899-12-30 00:00 and calendar fields, both ways,
// for any year; fields beyond their range carry into the next unit.
DateTimeFields MillisecondsToFields(std::int64_t ms);
std::int64_t FieldsToMilliseconds(const DateTimeFields& fields);

// The current local time, read from the clock given (millisecond resolution).
TDateTime Now(const Clock& clock);
// What Now gives at the real instant utcMs.
TDateTime LocalDateTime(const Clock& clock, std::int64_t utcMs);
TDateTime SystemTimeToDateTime(const SystemTime& time);

TDateTime IncSecond(TDateTime value, std::int64_t count);
TDateTime IncMinute(TDateTime value, std::int64_t count);
TDateTime IncHour(TDateTime value, std::int64_t count);
TDateTime IncDay(TDateTime value, std::int32_t count);
TDateTime IncWeek(TDateTime value, std::int32_t count);
TDateTime IncMonth(TDateTime value, std::int32_t count);  // EConvertError outside years 1..9999
TDateTime IncYear(TDateTime value, std::int32_t count);   // likewise

// Whole spans between two instants, each in its own unit, symmetric.
std::int32_t DaysBetween(TDateTime a, TDateTime b);
std::int64_t MinutesBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);

std::string DateTimeToString(const std::string& format, TDateTime value,
                             const FormatSettings& settings = GlobalFormatSettings());

// EConvertError "'<text>' is not a valid date and time".
TDateTime StrToDateTime(const std::string& text,
                        const FormatSettings& settings = GlobalFormatSettings());

}  // namespace dormivo
