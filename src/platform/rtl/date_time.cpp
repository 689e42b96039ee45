#include "platform/rtl/date_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace dormivo {

// IncSecond/IncMinute/IncHour rely on a 64-bit mantissa for x * K + n.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "long double must be the 80-bit extended type");

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day number of 1970-01-01; the civil-date helpers below count from there.
constexpr std::int64_t kUnixEpochDay = 25'569;

const char kEncodeError[] = "Invalid argument to date encode";

__extension__ typedef unsigned __int128 UInt128;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, by 400-year eras.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, DateTimeFields& f) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    f.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The day number is clamped (see ToMilliseconds), so the year fits an int.
    f.Year = static_cast<int>(yoe + era * 400 + (f.Month <= 2));
}

// round(value * 86400000) with ties to even, computed exactly: the product
// needs up to 80 significant bits, more than even long double holds, and a
// rounded product can land on a false tie. Values that do not fit (far
// beyond any clock, or NaN) are clamped to the int64 limits.
std::int64_t ToMilliseconds(double value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (std::isnan(value)) return kMin;
    if (value == 0) return 0;
    const bool negative = value < 0;
    if (std::isinf(value)) return negative ? kMin : kMax;

    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int shift = 53 - exponent;                              // |value| = m / 2^shift
    const UInt128 product = static_cast<UInt128>(m) * kMsPerDay;  // < 2^80

    if (shift <= 0) return negative ? kMin : kMax;  // |value| >= 2^52 days

    UInt128 total = 0;
    if (shift < 128) {
        total = product >> shift;
        const UInt128 rest = product & ((static_cast<UInt128>(1) << shift) - 1);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        if (rest > half || (rest == half && (total & 1) != 0)) ++total;
    }  // else: below half a millisecond, total stays 0.

    if (total > static_cast<UInt128>(kMax)) return negative ? kMin : kMax;
    const auto magnitude = static_cast<std::int64_t>(total);
    return negative ? -magnitude : magnitude;
}

// The date of day number `day` (days since 1899-12-30).
void SetDate(std::int64_t day, DateTimeFields& f) { CivilFromDays(day - kUnixEpochDay, f); }

TDateTime TimeOf(int hour, int minute, int second, int millisecond) {
    const std::int64_t ms = hour * 3'600'000LL + minute * 60'000LL + second * 1000LL + millisecond;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

// (x * k + n) / k in extended precision, rounded once to double. x * k is
// exact there (x has 53 bits, k at most 10 significant bits).
TDateTime IncScaled(TDateTime x, std::int64_t n, long double k) {
    const long double scaled = static_cast<long double>(x) * k + static_cast<long double>(n);
    return static_cast<double>(scaled / k);
}

// The time of day of x as a fraction, for x of either sign.
double DayFraction(TDateTime x) { return x - std::floor(x); }

TDateTime IncMonths(TDateTime value, std::int64_t count) {
    const DateTimeFields f = DecodeDateTime(value);
    const int sign = count >= 0 ? 1 : -1;
    std::int64_t year = f.Year + count / 12;
    std::int64_t month = f.Month + count % 12;
    if (month < 1 || month > 12) {
        year += sign;
        month -= 12 * sign;
    }
    if (year < 1 || year > 9999) throw EConvertError(kEncodeError);
    const int y = static_cast<int>(year);
    const int m = static_cast<int>(month);
    const int d = std::min(f.Day, DaysInMonth(y, m));
    return EncodeDate(y, m, d) + DayFraction(value);
}

// Truncates a span toward zero, clamped to the type's maximum (NaN too).
template <typename Int>
Int TruncateClamped(double x) {
    constexpr Int kHi = std::numeric_limits<Int>::max();
    // 2^31 or 2^63: the first value past kHi, exact as a double.
    constexpr double kLimit = static_cast<double>(kHi / 2 + 1) * 2.0;
    if (!(x < kLimit)) return kHi;
    return static_cast<Int>(x);  // x >= 0 here: spans are absolute
}

[[noreturn]] void ThrowNotDateTime(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid date and time");
}

// Reads a date-time text: spaces are skipped before every number and
// separator, and a number stops once its value has reached 1000.
class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(text) {}

    bool AtEnd() {
        SkipSpaces();
        return pos_ == text_.size();
    }

    bool Char(char c) {
        SkipSpaces();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool Number(int& value) {
        SkipSpaces();
        const std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && value < 1000 && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        return pos_ > start;
    }

    bool Date(const FormatSettings& settings, TDateTime& result) {
        int n[3] = {};
        const char sep = settings.DateSeparator;
        if (!Number(n[0]) || !Char(sep) || !Number(n[1]) || !Char(sep) || !Number(n[2])) {
            return false;
        }
        Char(sep);  // a trailing separator is allowed
        int year = n[0], month = n[1], day = n[2];
        switch (DateOrder(settings.ShortDateFormat)) {
            case 'm':
                month = n[0], day = n[1], year = n[2];
                break;
            case 'd':
                day = n[0], month = n[1], year = n[2];
                break;
            default:
                break;
        }
        return TryEncodeDate(year, month, day, result);
    }

    // Hour, then optionally minute, then (after a minute) optionally second.
    bool Time(char sep, TDateTime& result) {
        int hour = 0, minute = 0, second = 0;
        if (!Number(hour)) return false;
        if (Char(sep)) {
            if (!Number(minute)) return false;
            if (Char(sep) && !Number(second)) return false;
        }
        return TryEncodeTime(hour, minute, second, 0, result);
    }

private:
    // 'y', 'm' or 'd': the first of these letters in the short date format.
    static char DateOrder(const std::string& format) {
        for (char c : format) {
            const char lower = static_cast<char>(c | 0x20);
            if (lower == 'y' || lower == 'm' || lower == 'd') return lower;
        }
        return 'y';
    }

    void SkipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

bool TryReadDateTime(const std::string& text, const FormatSettings& settings, TDateTime& result) {
    Scanner scan(text);
    TDateTime date = 0, time = 0;
    if (!scan.Date(settings, date)) return false;
    if (!scan.AtEnd() && !scan.Time(settings.TimeSeparator, time)) return false;
    // Whatever follows the time is ignored.
    result = date + time;
    return true;
}

// The fallback: the whole text as a time of day alone.
bool TryReadTimeOnly(const std::string& text, const FormatSettings& settings, TDateTime& result) {
    Scanner scan(text);
    return scan.Time(settings.TimeSeparator, result) && scan.AtEnd();
}

void AppendNumber(std::string& out, std::int64_t value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

}  // namespace

FormatSettings& GlobalFormatSettings() {
    static FormatSettings settings;
    return settings;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return false;
    }
    result = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        return false;
    }
    result = TimeOf(hour, minute, second, millisecond);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result)) throw EConvertError(kEncodeError);
    return result;
}

TDateTime EncodeDateTime(const DateTimeFields& f) {
    TDateTime time = 0;
    if (!TryEncodeTime(f.Hour, f.Minute, f.Second, f.Millisecond, time)) {
        throw EConvertError(kEncodeError);
    }
    return EncodeDate(f.Year, f.Month, f.Day) + time;
}

DateTimeFields DecodeDateTime(TDateTime value) {
    return MillisecondsToFields(ToMilliseconds(value));
}

DateTimeFields MillisecondsToFields(std::int64_t total) {
    const std::int64_t day = FloorDiv(total, kMsPerDay);
    std::int64_t rest = total % kMsPerDay;  // not total - day * k: that overflows near the limits
    if (rest < 0) rest += kMsPerDay;
    const auto ms = static_cast<int>(rest);
    DateTimeFields f;
    SetDate(day, f);
    f.Hour = ms / 3'600'000;
    f.Minute = ms / 60'000 % 60;
    f.Second = ms / 1000 % 60;
    f.Millisecond = ms % 1000;
    return f;
}

std::int64_t DateTimeToMilliseconds(TDateTime value) { return ToMilliseconds(value); }

std::int64_t FieldsToMilliseconds(const DateTimeFields& f) {
    const std::int64_t day = DaysFromCivil(f.Year, f.Month, f.Day) + kUnixEpochDay;
    return day * kMsPerDay + f.Hour * 3'600'000LL + f.Minute * 60'000LL + f.Second * 1000LL +
           f.Millisecond;
}

TDateTime Now(const Clock& clock) { return SystemTimeToDateTime(clock.LocalTime()); }

TDateTime LocalDateTime(const Clock& clock, std::int64_t utcMs) {
    const DateTimeFields f = MillisecondsToFields(clock.LocalMsAt(utcMs));
    return EncodeDateTime(f);
}

TDateTime SystemTimeToDateTime(const SystemTime& t) {
    return EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds});
}

TDateTime IncSecond(TDateTime value, std::int64_t count) { return IncScaled(value, count, 86400); }
TDateTime IncMinute(TDateTime value, std::int64_t count) { return IncScaled(value, count, 1440); }
TDateTime IncHour(TDateTime value, std::int64_t count) { return IncScaled(value, count, 24); }

TDateTime IncDay(TDateTime value, std::int32_t count) { return value + count; }

TDateTime IncWeek(TDateTime value, std::int32_t count) {
    return value + static_cast<double>(7 * static_cast<std::int64_t>(count));
}

TDateTime IncMonth(TDateTime value, std::int32_t count) { return IncMonths(value, count); }

TDateTime IncYear(TDateTime value, std::int32_t count) {
    return IncMonths(value, 12 * static_cast<std::int64_t>(count));
}

std::int32_t DaysBetween(TDateTime a, TDateTime b) {
    return TruncateClamped<std::int32_t>(std::fabs(a - b));
}

std::int64_t MinutesBetween(TDateTime a, TDateTime b) {
    return TruncateClamped<std::int64_t>(std::fabs(a - b) * 1440.0);
}

std::int64_t SecondsBetween(TDateTime a, TDateTime b) {
    return TruncateClamped<std::int64_t>(std::fabs(a - b) * 86400.0);
}

// Fields are runs of one letter in either case: y or yy (two digits), yyy
// and longer (at least four digits); m, d, h, n, s (one letter: no leading
// zero; two or more: two digits). '/' and ':' stand for the separators;
// every other character is copied.
std::string DateTimeToString(const std::string& format, TDateTime value,
                             const FormatSettings& settings) {
    const DateTimeFields f = DecodeDateTime(value);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(c | 0x20);
        std::size_t run = 1;
        while (i + run < format.size() && static_cast<char>(format[i + run] | 0x20) == lower &&
               lower >= 'a' && lower <= 'z') {
            ++run;
        }
        const int width = run >= 2 ? 2 : 0;
        switch (lower) {
            case 'y':
                if (run <= 2) {
                    AppendNumber(out, (f.Year % 100 + 100) % 100, 2);
                } else {
                    AppendNumber(out, f.Year, 4);
                }
                break;
            case 'm':
                AppendNumber(out, f.Month, width);
                break;
            case 'd':
                AppendNumber(out, f.Day, width);
                break;
            case 'h':
                AppendNumber(out, f.Hour, width);
                break;
            case 'n':
                AppendNumber(out, f.Minute, width);
                break;
            case 's':
                AppendNumber(out, f.Second, width);
                break;
            default:
                run = 1;
                out += c == '/' ? settings.DateSeparator : c == ':' ? settings.TimeSeparator : c;
                break;
        }
        i += run;
    }
    return out;
}

TDateTime StrToDateTime(const std::string& text, const FormatSettings& settings) {
    TDateTime result = 0;
    if (!TryReadDateTime(text, settings, result) && !TryReadTimeOnly(text, settings, result)) {
        ThrowNotDateTime(text);
    }
    return result;
}

}  // namespace dormivo
