/*
 * Pins down the date-time and integer-text layer, in which a TDateTime is a floating-point count
 * of days from 1899-12-30 with the time of day as its fraction. Most tests walk a table of cases,
 * with inputs built by DT and a trace naming the case that failed. Results that arithmetic may
 * leave a few bits off are compared as text, through Full to the millisecond or Stamp to the
 * second; where the exact value matters, the doubles themselves are compared. ConvertError turns a
 * raised conversion error into its message, so a failure can be checked like any other result. The
 * tests share no changing state: other separators and date orders are set on local FormatSettings,
 * and the global ones are just read.
 */
#include "platform/rtl/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "support/fake_clock.h"

namespace dormivo {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Time fields left out are zero, giving midnight. A field out of range raises EConvertError, which
// the test of rejected fields relies on for hour 24.
TDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

// The due-test format: equal texts mean the same calendar second.
std::string Stamp(TDateTime v) { return DateTimeToString("yyyy-m-d-h-n-s", v); }

// Every field including milliseconds, for exact comparisons.
std::string Full(TDateTime v) {
    // Milliseconds are taken from the decoded fields and padded to three digits, 5 becoming "005".
    // The padding length is 3 less the digit count, so Millisecond has to lie between 0 and 999.
    const DateTimeFields f = DecodeDateTime(v);
    std::string ms = std::to_string(f.Millisecond);
    return DateTimeToString("yyyy-mm-dd hh:nn:ss", v) + "." + std::string(3 - ms.size(), '0') + ms;
}

// The message of the EConvertError `f` raises, or a marker when it raises none.
template <typename F>
std::string ConvertError(F&& f) {
    // Just EConvertError is caught; another type of exception escapes and fails the test instead
    // of passing for a conversion error.
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    // The marker differs from the real messages, so a call that wrongly succeeds shows up in the
    // comparison.
    return "<no error>";
}

const std::string kEncodeError = "Invalid argument to date encode";

// ---- Encoding and decomposition ----------------------------------------

TEST(DateTimeEncode, DayNumbersCountFrom1899_12_30) {
    // Exact comparison of doubles works here: whole days, and the quarter and half days further
    // down, have exact binary forms.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1899, 12, 31), 1.0);
    EXPECT_EQ(EncodeDate(2007, 12, 13), 39429.0);
    EXPECT_EQ(EncodeDate(2000, 2, 29), 36585.0);
    // These two day numbers, for the first day of year 1 and the last of 9999, are the bounds of
    // the round-trip test below.
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
    EXPECT_EQ(DT(2007, 12, 13, 6), 39429.25);
    EXPECT_EQ(DT(2007, 12, 13, 12), 39429.5);
}

TEST(DateTimeEncode, RejectsFieldsOutOfRange) {
    struct Date {
        int y, m, d;
    };
    // 1900 is no leap year, being divisible by 100 but not by 400, whereas 29 February 2000
    // encodes above. Years 0 and 10000 lie just outside the range.
    for (const Date& bad : std::vector<Date>{{2009, 2, 29},
                                             {1900, 2, 29},
                                             {2009, 4, 31},
                                             {2009, 13, 1},
                                             {2009, 0, 1},
                                             {2009, 1, 0},
                                             {0, 12, 31},
                                             {10000, 1, 1}}) {
        SCOPED_TRACE(std::to_string(bad.y) + "-" + std::to_string(bad.m) + "-" +
                     std::to_string(bad.d));
        TDateTime out = -1;
        // Both forms must agree on each bad date: one returns false, the other raises.
        EXPECT_FALSE(TryEncodeDate(bad.y, bad.m, bad.d, out));
        EXPECT_EQ(ConvertError([&] { EncodeDate(bad.y, bad.m, bad.d); }), kEncodeError);
    }
    TDateTime out = 0;
    EXPECT_TRUE(TryEncodeDate(2008, 2, 29, out));
    EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, out));
    // Hour 24 is refused and not carried into the next day; the same goes for minute 60, second 60
    // and millisecond 1000.
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, out));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, out));
    EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, out));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, out));
    EXPECT_FALSE(TryEncodeTime(0, -1, 0, 0, out));
    EXPECT_EQ(ConvertError([] { DT(2009, 3, 7, 24); }), kEncodeError);
}

// Every day of years 1..9999 decodes to a date that encodes back to it.
TEST(DateTimeDecode, CalendarRoundTripsOverTheWholeRange) {
    // The loop covers 3,652,059 days, so mismatches are counted and just the first five reported,
    // to keep a systematic error from flooding the output.
    int mismatches = 0;
    for (int day = -693593; day <= 2958465; ++day) {
        const DateTimeFields f = DecodeDateTime(day);
        TDateTime back = 0;
        // A whole day number must also decode to midnight; a stray hour or millisecond counts as a
        // mismatch even when the date is right.
        if (!TryEncodeDate(f.Year, f.Month, f.Day, back) || back != day || f.Hour != 0 ||
            f.Millisecond != 0) {
            if (++mismatches <= 5) ADD_FAILURE() << "day " << day;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DateTimeDecode, RoundsToTheNearestMillisecondHalfToEven) {
    // k/2048 of a day is an exact half millisecond for odd k.
    EXPECT_EQ(Full(39429 + 1.0 / 2048), "2007-12-13 00:00:42.188");  // 42187.5 ms
    // The even neighbour wins a tie, so 42187.5 goes up to 42188 but 126562.5 goes down to 126562;
    // rounding halves up would give .563.
    EXPECT_EQ(Full(39429 + 3.0 / 2048), "2007-12-13 00:02:06.562");  // 126562.5 ms
    EXPECT_EQ(Full(DT(2009, 3, 7, 14, 5, 0, 250)), "2009-03-07 14:05:00.250");
}

// value * 86400000 needs more bits than long double has; rounding the product
// first can make a false tie, or hide a real one.
TEST(DateTimeDecode, RoundsTheExactProductNotAWiderFloat) {
    // Hexadecimal literals fix the exact bits of the double. The first product is just over 6170.5
    // ms and must go up to 6171, the second just under 162579.5 and must stay at 162579. Taken for
    // ties, both would go to the even neighbour, 6170 and 162580, so each case exposes the
    // mistake.
    EXPECT_EQ(Full(0x1.388000095c627p+15), "2009-07-06 00:00:06.171");  // x.5000000075
    EXPECT_EQ(Full(0x1.388000f6a39d9p+15), "2009-07-06 00:02:42.579");  // x.4999999925
}

// The time of day runs forward from midnight below zero too, so the day is the floor of the value
// and the fraction is what lies above it.
TEST(DateTimeDecode, NegativeValuesCountBackwards) {
    EXPECT_EQ(Full(-0.75), "1899-12-29 06:00:00.000");  // day -1 plus 06:00
    EXPECT_EQ(Full(DT(1, 1, 1, 23, 59, 59, 999)), "0001-01-01 23:59:59.999");
    // A billionth of a day is 0.0864 ms, which rounds to nothing; the result must be midnight of
    // day 0 and not the end of the day before.
    EXPECT_EQ(Full(-1e-9), "1899-12-30 00:00:00.000");
}

// ---- Count operations --------------------------------------------------

TEST(IncMonth, ClampsTheDayAndKeepsTheTime) {
    struct Case {
        TDateTime from;
        std::int32_t count;
        TDateTime expected;
    };
    // The day is clamped to the length of the target month, 31 January becoming 28 or 29 February.
    // Counts may cross many years: 13 months back from January 2009 is December 2007, and 95880
    // months are 7990 years, just reaching 9999.
    const Case cases[] = {
        {DT(2009, 1, 31, 10), 1, DT(2009, 2, 28, 10)},
        {DT(2008, 1, 31, 10), 1, DT(2008, 2, 29, 10)},
        {DT(2009, 3, 31, 10), -1, DT(2009, 2, 28, 10)},
        {DT(2009, 5, 31, 23, 59, 59, 999), -1, DT(2009, 4, 30, 23, 59, 59, 999)},
        {DT(2009, 1, 15), -1, DT(2008, 12, 15)},
        {DT(2009, 12, 15), 1, DT(2010, 1, 15)},
        {DT(2009, 1, 15), -13, DT(2007, 12, 15)},
        {DT(2009, 1, 15), 13, DT(2010, 2, 15)},
        {DT(2009, 6, 15, 7, 8, 9, 10), 0, DT(2009, 6, 15, 7, 8, 9, 10)},
        {DT(2009, 6, 15), 95880, DT(9999, 6, 15)},
        {DT(2009, 6, 15), -24096, DT(1, 6, 15)},
        {DT(2009, 6, 15, 12), -1300, DT(1901, 2, 15, 12)},
        {DT(1899, 11, 15, 6), 1, DT(1899, 12, 15, 6)},  // negative value, same time of day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Full(c.from) + " by " + std::to_string(c.count));
        EXPECT_EQ(Full(IncMonth(c.from, c.count)), Full(c.expected));
    }
    const TDateTime x = DT(2009, 6, 15, 7, 8, 9, 10);
    // A count of zero must give back the same double, not merely the same millisecond.
    EXPECT_EQ(IncMonth(x, 0), x);
}

TEST(IncMonth, FailsOutsideYears1To9999) {
    struct Case {
        TDateTime from;
        std::int32_t count;
    };
    // 95887 months are 7990 years and 7 months, which takes June 2009 to January 10000, the first
    // month out of range. Adding kInt32Max to a month number must not wrap in 32 bits and land on
    // a valid date.
    const Case cases[] = {{DT(9999, 12, 15), 1},
                          {DT(1, 1, 15), -1},
                          {DT(2009, 6, 15), 95887},
                          {DT(2009, 6, 15), kInt32Max},
                          {DT(2009, 6, 15), kInt32Min}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count));
        EXPECT_EQ(ConvertError([&] { IncMonth(c.from, c.count); }), kEncodeError);
    }
}

TEST(IncYear, MovesByTwelveMonthsWithoutOverflow) {
    // A leap day moved to a common year is clamped to 28 February, as IncMonth does.
    EXPECT_EQ(IncYear(DT(2008, 2, 29, 8), 1), DT(2009, 2, 28, 8));
    // 2008 years back from 2009 is year 1, the last that works; the count -2009 below would give
    // year 0 and is refused.
    EXPECT_EQ(IncYear(DT(2009, 6, 1), -2008), DT(1, 6, 1));
    EXPECT_EQ(IncYear(DT(2009, 6, 1), 7990), DT(9999, 6, 1));
    // 12 * count must not wrap (357913942 * 12 wraps to 8 months).
    for (std::int32_t count : {8000, -2009, kInt32Max, kInt32Min, 357913942}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ConvertError([&] { IncYear(DT(2009, 6, 1), count); }), kEncodeError);
    }
}

TEST(IncSecondMinuteHour, AddWholeUnitsAndCarryAcrossDays) {
    const TDateTime x = DT(2009, 12, 31, 23, 45, 30, 250);
    EXPECT_EQ(IncMinute(x, 0), x);
    EXPECT_EQ(IncSecond(x, 0), x);
    EXPECT_EQ(Full(IncMinute(x, -30)), "2009-12-31 23:15:30.250");
    EXPECT_EQ(Full(IncMinute(x, 15)), "2010-01-01 00:00:30.250");
    // 1440 minutes make a day, so this adds 365 days, and 2010 has no leap day to shift the date.
    EXPECT_EQ(Full(IncMinute(x, 1440 * 365)), "2010-12-31 23:45:30.250");
    // 870 s are 14 min 30 s, exactly what 23:45:30 lacks to midnight; the quarter second is kept.
    EXPECT_EQ(Full(IncSecond(x, 870)), "2010-01-01 00:00:00.250");
    EXPECT_EQ(Full(IncSecond(x, -86400)), "2009-12-30 23:45:30.250");
    EXPECT_EQ(Full(IncHour(x, 1)), "2010-01-01 00:45:30.250");
    EXPECT_EQ(Full(IncHour(x, -24 * 365)), "2008-12-31 23:45:30.250");
    // A second has no exact binary form as a fraction of a day, so the sum may lie a hair off
    // midnight. Rounding to the millisecond must still yield the new year and not 23:59:59.
    EXPECT_EQ(Stamp(IncSecond(DT(2009, 12, 31, 23, 59, 59), 1)), "2010-1-1-0-0-0");
}

TEST(IncDayWeek, AddWholeDaysAndKeepTheTime) {
    const TDateTime x = DT(2009, 2, 26, 18, 30, 15, 5);
    EXPECT_EQ(Full(IncDay(x, 3)), "2009-03-01 18:30:15.005");
    // 29 February 2008 lies in between, so 365 days back from 26 February 2009 is the 27th and not
    // the 26th.
    EXPECT_EQ(Full(IncDay(x, -365)), "2008-02-27 18:30:15.005");
    EXPECT_EQ(Full(IncWeek(x, -1)), "2009-02-19 18:30:15.005");
    EXPECT_EQ(Full(IncWeek(x, 52)), "2010-02-25 18:30:15.005");
    // 7 * count is computed without 32-bit overflow.
    EXPECT_EQ(IncWeek(0, kInt32Max), 7.0 * kInt32Max);
    EXPECT_EQ(IncWeek(0, kInt32Min), 7.0 * kInt32Min);
}

// Absurd counts give values far outside years 1..9999: they must format
// without failing, and never as a text the clock could produce.
TEST(FarValues, FormatWithoutFailingAndNeverAsAClockYear) {
    const TDateTime x = DT(2009, 6, 15, 12);
    // The 64-bit extremes must not overflow on the way to days. The last value sits at the edge:
    // 1e-8 of a day is 0.864 ms, which carries the final millisecond of 9999 into year 10000.
    const TDateTime values[] = {IncHour(x, kInt64Max),
                                IncHour(x, kInt64Min),
                                IncSecond(x, kInt64Max),
                                IncMinute(x, kInt64Min),
                                IncDay(x, kInt32Max),
                                IncDay(x, kInt32Min),
                                IncWeek(x, kInt32Max),
                                IncWeek(x, kInt32Min),
                                1e300,
                                -1e300,
                                DT(9999, 12, 31, 23, 59, 59, 999) + 1e-8};
    for (TDateTime v : values) {
        SCOPED_TRACE(v);
        const std::string text = Stamp(v);
        // Stamp puts the year first, so stoll reads it, sign included, and stops at the dash after
        // it.
        const long long year = std::stoll(text);
        EXPECT_TRUE(year < 1 || year > 9999) << text;
        EXPECT_FALSE(DateTimeToString("yyyy-mm-dd", v).empty());
        // A value outside years 1 to 9999 cannot be encoded again, so stepping by a month raises
        // even where formatting does not.
        EXPECT_EQ(ConvertError([&] { IncMonth(v, 1); }), kEncodeError);
    }
}

// ---- Span figures ------------------------------------------------------

TEST(SpanFigures, CountTheWholeSpanInEachUnit) {
    struct Case {
        const char* name;
        TDateTime a, b;
        std::int32_t days;
        std::int64_t minutes, seconds;
    };
    const TDateTime base = DT(2009, 3, 7, 14, 5);
    // Each figure measures the entire span in its own unit and is cut, not rounded: 2 d 3 h is 2
    // days or 3060 minutes, not 180 minutes left over, and 59.9 s is 0 minutes and 59 seconds.
    const Case cases[] = {
        {"equal", base, base, 0, 0, 0},
        {"59.9 s", base, DT(2009, 3, 7, 14, 5, 59, 900), 0, 0, 59},
        {"one day", base, DT(2009, 3, 8, 14, 5), 1, 1440, 86400},
        {"10 min 5.5 s", base, DT(2009, 3, 7, 14, 15, 5, 500), 0, 10, 605},
        {"2 d 3 h 0.999 s", base, DT(2009, 3, 9, 17, 5, 0, 999), 2, 3060, 183600},
        // These two encodings lie a hair under 2 h apart; no tolerance is
        // applied before truncating, so the figures come out one short.
        {"2 h across years", DT(2009, 12, 31, 23), DT(2010, 1, 1, 1), 0, 119, 7199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int swap = 0; swap < 2; ++swap) {
            // Both orders of the arguments must give the same figures, since a span has no sign.
            const TDateTime a = swap ? c.b : c.a, b = swap ? c.a : c.b;
            EXPECT_EQ(DaysBetween(a, b), c.days);
            EXPECT_EQ(MinutesBetween(a, b), c.minutes);
            EXPECT_EQ(SecondsBetween(a, b), c.seconds);
        }
    }
}

TEST(SpanFigures, ClampWhereTheFigureDoesNotFit) {
    // 1e12 days do not fit in 32 bits and are clamped to the maximum, while the same span in
    // minutes fits in 64 bits and comes out exact. The limit has to be applied before the
    // conversion, because converting an out-of-range double to an integer is undefined in C++.
    EXPECT_EQ(DaysBetween(0, 1e12), kInt32Max);
    EXPECT_EQ(MinutesBetween(0, 1e12), 1'440'000'000'000'000LL);
    EXPECT_EQ(DaysBetween(-1e300, 1e300), kInt32Max);
    EXPECT_EQ(MinutesBetween(1e300, 0), kInt64Max);
    EXPECT_EQ(SecondsBetween(0, -1e300), kInt64Max);
}

// ---- Formatting --------------------------------------------------------

TEST(DateTimeToString, FormatsFieldsAndCopiesTheRest) {
    // Separators unlike the defaults show that '/' and ':' in a format stand for the configured
    // characters.
    FormatSettings dots;
    dots.DateSeparator = '.';
    dots.TimeSeparator = '.';
    struct Case {
        const char* format;
        TDateTime value;
        const char* expected;
        const FormatSettings* settings;
    };
    const FormatSettings* standard = &GlobalFormatSettings();
    const TDateTime afternoon = DT(2009, 3, 7, 14, 5, 0, 250);
    // Letters count in either case, and minutes are n because m is the month. A single letter
    // writes no leading zero, a doubled one pads to two digits, and yy keeps the last two digits
    // of the year. Other characters, multi-byte ones included, are copied as they are.
    const Case cases[] = {
        {"yyyy-m-d-h-n-s", afternoon, "2009-3-7-14-5-0", standard},
        {"yyyy-m-d-h-n-s", DT(2009, 11, 20, 9), "2009-11-20-9-0-0", standard},
        // Within half a millisecond of midnight: already the next year.
        {"yyyy-m-d-h-n-s", EncodeDate(2009, 12, 31) + 86399999.6 / 86400000, "2010-1-1-0-0-0",
         standard},
        {"yyyy-m-d-h-n-s", EncodeDate(2009, 12, 31) + 86399999.4 / 86400000, "2009-12-31-23-59-59",
         standard},
        {"yyyy-mm-dd", DT(2009, 3, 7, 23, 59, 59, 999), "2009-03-07", standard},
        {"yyyy-mm-dd", DT(9, 1, 5), "0009-01-05", standard},
        {"YYYY-MM-DD HH:NN:SS", afternoon, "2009-03-07 14:05:00", standard},
        {"d/m/yy h:n", afternoon, "7-3-09 14:5", standard},
        {"d/m/yy h:n", afternoon, "7.3.09 14.5", &dots},
        {"yyyy年m月d日 (x)", afternoon, "2009年3月7日 (x)", standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Formatting depends on the settings passed in, so "d/m/yy h:n" gives "7-3-09 14:5" with
        // the standard ones and "7.3.09 14.5" with dots.
        EXPECT_EQ(DateTimeToString(c.format, c.value, *c.settings), c.expected);
    }
}

TEST(DateTimeToString, ShortDateFormatGivesTheDay) {
    // The parsing tests that pass no settings rest on these defaults: year, month, day with
    // dashes, and colons in the time.
    const FormatSettings& settings = GlobalFormatSettings();
    EXPECT_EQ(settings.ShortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(settings.DateSeparator, '-');
    EXPECT_EQ(settings.TimeSeparator, ':');
    // The first and the last millisecond of a day must give the same date text, so nothing rounds
    // up to the next day.
    EXPECT_EQ(DateTimeToString(settings.ShortDateFormat, DT(2009, 12, 13, 0, 0, 0, 1)),
              "2009-12-13");
    EXPECT_EQ(DateTimeToString(settings.ShortDateFormat, DT(2009, 12, 13, 23, 59, 59, 999)),
              "2009-12-13");
    // Without settings of its own a format takes the global separators.
    EXPECT_EQ(DateTimeToString("yyyy/m/d h:n", DT(2009, 12, 13, 8, 5, 0, 0)), "2009-12-13 8:5");
}

// ---- Parsing date-time texts -------------------------------------------

TEST(StrToDateTime, ReadsTheTimingTexts) {
    struct Case {
        const char* text;
        TDateTime expected;
    };
    const TDateTime at1405 = DT(2009, 3, 7, 14, 5);
    // Time parts left out read as zero, extra leading zeros and spaces around numbers are
    // accepted, and whatever follows a time already read is ignored, as in "14:5x". A time alone
    // lands on day 0, 1899-12-30.
    const Case cases[] = {
        {"2009-03-07 14:5:0", at1405},
        {"2009-03-07 14:05", at1405},
        {"2009-03-07 14:05:00", at1405},
        {"2009-03-07 008:0:0", DT(2009, 3, 7, 8)},
        {"2009-03-07 7:5:9", DT(2009, 3, 7, 7, 5, 9)},
        {"2009-03-07 14", DT(2009, 3, 7, 14)},
        {"2009-03-07", DT(2009, 3, 7)},
        {"2009-03-07-  ", DT(2009, 3, 7)},
        {"2009-3-0007 23:59:59", DT(2009, 3, 7, 23, 59, 59)},
        {"  2009 - 03 - 07   14 : 5 : 0  ", at1405},
        {"2009-03-07 14:5:0 x", at1405},
        {"2009-03-07 14:5x", at1405},
        {"2009-03-07 14:5:0.999", at1405},  // milliseconds are not read
        {"2008-02-29 0:0:0", DT(2008, 2, 29)},
        {"0001-01-01 0:0", DT(1, 1, 1)},
        {"9999-12-31 23:59", DT(9999, 12, 31, 23, 59)},
        {"14:30", DT(1899, 12, 30, 14, 30)},  // a time alone
        {" 7 ", DT(1899, 12, 30, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToDateTime(c.text), c.expected);
    }
}

TEST(StrToDateTime, FollowsTheSettings) {
    FormatSettings dayFirst;
    dayFirst.DateSeparator = '/';
    // The short date format decides the order of the fields: 07/03/2009 is 7 March here, and so is
    // 3/7/2009 under the month-first settings below.
    dayFirst.ShortDateFormat = "dd/mm/yyyy";
    dayFirst.TimeSeparator = '.';
    EXPECT_EQ(StrToDateTime("07/03/2009 14.05", dayFirst), DT(2009, 3, 7, 14, 5));
    // A number stops once it reaches 1000: the year is 2009 and "1" the hour.
    EXPECT_EQ(StrToDateTime("07/03/20091", dayFirst), DT(2009, 3, 7, 1));

    FormatSettings monthFirst;
    monthFirst.DateSeparator = '/';
    monthFirst.ShortDateFormat = "M/d/yyyy";
    EXPECT_EQ(StrToDateTime("3/7/2009 14:05", monthFirst), DT(2009, 3, 7, 14, 5));
    // The date separator must be the configured one, so a dashed date fails under '/'. The message
    // quotes the text as it was given.
    EXPECT_EQ(ConvertError([&] { StrToDateTime("2009-03-07 14:05", monthFirst); }),
              "'2009-03-07 14:05' is not a valid date and time");
}

TEST(StrToDateTime, RejectsTextsThatDoNotReadOrEncode) {
    // A separator calls for a number after it, so "14:" and "14:5:" fail although "14:5x" reads.
    // Fields must also encode, which rules out 29 February 2009, hour 24 and year 0.
    const char* texts[] = {
        "2009-03-07 24:0:0",
        "2009-03-07 7:60",
        "2009-03-07 7:5:60",
        "2009-02-29 1:0",
        "2009-13-01 0:0",
        "2009-00-10 0:0",
        "0000-01-01 0:0",
        "12345-03-07 1:0",  // a number stops at 1000: "1234", then "5" is no separator
        "2009-03-07 14:",
        "2009-03-07 14::0",
        "2009-03-07 14:5:",
        "2009-03-07 :5",
        "2009-03-07 x",
        "2009-03",
        "2009/03/07 1:0",
        "",
        "   ",
        "14:30 x",  // a time alone must be the whole text
        "-2009-03-07 1:0",
        "2009-03-07 1000:0"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertError([&] { StrToDateTime(text); }),
                  "'" + std::string(text) + "' is not a valid date and time");
    }
}

// ---- Integers ----------------------------------------------------------

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // A sign comes before the hexadecimal prefix, which may be $, x or 0x in either case. Leading
    // zeros may be many, so the length of a text says nothing about overflow. Negating $80000000
    // in 32 bits gives the same pattern again, hence kInt32Min with and without the sign.
    const Case cases[] = {
        {"42", 42},
        {"  42", 42},
        {"+7", 7},
        {"-5", -5},
        {"0", 0},
        {"-0", 0},
        {"0012", 12},
        {"2147483647", kInt32Max},
        {"-2147483648", kInt32Min},
        {"000000000002147483647", kInt32Max},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"-$1F", -31},
        {"+0x10", 16},
        {"$7FFFFFFF", kInt32Max},
        // The 32 bits as they stand, then negated for a leading '-'.
        {"$FFFFFFFF", -1},
        {"$80000000", kInt32Min},
        {"-$FFFFFFFF", 1},
        {"-$80000000", kInt32Min},
        {"$000000000FF", 255},  // leading zeros are not significant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.expected);
    }
}

TEST(StrToInt, RejectsMalformedAndOutOfRangeTexts) {
    // Leading spaces are allowed, but not a tab, a trailing space or a space after the sign.
    // Decimal texts are limited by value, failing one past either end of the 32-bit range;
    // hexadecimal ones may fill 32 bits, so $100000000 is the first too large. A full-width zero
    // is no digit.
    const char* texts[] = {"",
                           "   ",
                           "42 ",
                           "4 2",
                           "2147483648",
                           "-2147483649",
                           "99999999999999999999999",
                           "-",
                           "+",
                           "+-1",
                           "- 5",
                           "1.0",
                           "1e3",
                           "$",
                           "0x",
                           "$1FFFFFFFF",
                           "$100000000",
                           "$G",
                           "0x1g",
                           "12a",
                           "\t1",
                           "０"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConvertError([&] { StrToInt(text); }),
                  "'" + std::string(text) + "' is not a valid integer value");
    }
}

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(605), "605");
    EXPECT_EQ(IntToStr(-5), "-5");
    // The lowest value has no positive counterpart in its own width, so writing the digits of a
    // plain negation would overflow; the 64-bit minimum below tests the same.
    EXPECT_EQ(IntToStr(kInt32Min), "-2147483648");
    EXPECT_EQ(IntToStr(kInt64Max), "9223372036854775807");
    EXPECT_EQ(IntToStr(kInt64Min), "-9223372036854775808");
}

// ---- Clocks ------------------------------------------------------------

TEST(SystemClock, ReadsAnInstantThatEncodes) {
    // The real clock gives no fixed answer, so just ranges are checked: milliseconds within a
    // second, and an instant that encodes to a day after 1899-12-30.
    const SystemClock clock;
    const SystemTime t = clock.LocalTime();
    EXPECT_GE(t.Milliseconds, 0);
    EXPECT_LE(t.Milliseconds, 999);
    EXPECT_GT(Now(clock), 0.0);
}

}  // namespace
}  // namespace dormivo
