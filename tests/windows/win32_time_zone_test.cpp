// The Windows clock's zone rules: the system's own conversion under the
// time-zone descriptions of the tested zones keeps their changes of offset,
// and the clock built on it passes a skipped time at the end of its gap and a
// repeated one the first time. The system's own zone is read as the system
// keeps it (run the tests with TZ set to a zone with daylight saving to see
// its changes under Wine).
#include "platform/os/windows/win32_time_zone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"
#include "support/fake_zone.h"
#include "support/zone_cases.h"

namespace dormivo {
namespace {

// A rule "the week-th weekday (5: the last) of month at hour:minute".
SYSTEMTIME Rule(WORD month, WORD week, WORD hour, WORD minute = 0) {
    SYSTEMTIME rule{};
    rule.wMonth = month;
    rule.wDay = week;
    rule.wDayOfWeek = 0;  // Sunday
    rule.wHour = hour;
    rule.wMinute = minute;
    return rule;
}

// The descriptions Windows keeps for the tested zones (biases in minutes
// west of UTC), with the dynamic rules switched off: the yearly rule holds.
DYNAMIC_TIME_ZONE_INFORMATION Zone(LONG bias, LONG daylightBias, SYSTEMTIME toStandard,
                                   SYSTEMTIME toDaylight) {
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    std::memset(&zone, 0, sizeof zone);
    zone.Bias = bias;
    zone.DaylightBias = daylightBias;
    zone.StandardDate = toStandard;
    zone.DaylightDate = toDaylight;
    zone.DynamicDaylightTimeDisabled = TRUE;
    return zone;
}

struct DescribedZone {
    const char* name;
    DYNAMIC_TIME_ZONE_INFORMATION zone;
};

const DescribedZone kZones[] = {
    {"Europe/Berlin", Zone(-60, -60, Rule(10, 5, 3), Rule(3, 5, 2))},
    {"America/New_York", Zone(300, -60, Rule(11, 1, 2), Rule(3, 2, 2))},
    {"Australia/Sydney", Zone(-600, -60, Rule(4, 1, 3), Rule(10, 1, 2))},
    {"Australia/Lord_Howe", Zone(-630, -30, Rule(4, 1, 2), Rule(10, 1, 2))},
};

const DYNAMIC_TIME_ZONE_INFORMATION& ZoneNamed(const char* name) {
    for (const DescribedZone& z : kZones)
        if (std::string(z.name) == name) return z.zone;
    throw std::invalid_argument(name);
}

// A clock on a given zone description, stopped at no particular instant.
class DescribedZoneClock : public Clock {
public:
    explicit DescribedZoneClock(const DYNAMIC_TIME_ZONE_INFORMATION& zone) : zone_(zone) {}
    std::int64_t UtcMilliseconds() const override { return 0; }
    std::int64_t UtcOffsetMs(std::int64_t utcMs) const override {
        return UtcOffsetUnder(zone_, utcMs);
    }

private:
    const DYNAMIC_TIME_ZONE_INFORMATION& zone_;
};

TEST(Win32TimeZone, KeepsTheChangesOfOffsetOfTheTestedZones) {
    for (const test::zones::Named& named : test::zones::kAll) {
        const test::FakeZone model(named.rule);
        const DYNAMIC_TIME_ZONE_INFORMATION& zone = ZoneNamed(named.name);
        for (int year = 2008; year <= 2037; ++year) {
            for (const std::int64_t change :
                 {model.StartOfDaylight(year), model.EndOfDaylight(year)}) {
                for (const std::int64_t at : {change - 1000, change, change + 6 * 3'600'000}) {
                    EXPECT_EQ(UtcOffsetUnder(zone, at), model.OffsetMs(at))
                        << named.name << " " << year << " at " << at - change << " ms";
                }
            }
        }
    }
}

TEST(Win32TimeZone, PassesASkippedTimeAtTheEndOfItsGapAndARepeatedOneTheFirstTime) {
    for (const test::LocalToUtcCase& c : test::kLocalToUtcCases) {
        const DescribedZoneClock clock(ZoneNamed(c.zone));
        EXPECT_EQ(clock.UtcFromLocal(FieldsToMilliseconds(c.local)), FieldsToMilliseconds(c.utc))
            << c.zone << ", " << c.why;
    }
}

TEST(Win32TimeZone, InstantsBeyondTheSystemsRangeKeepTheStandardOffset) {
    const DYNAMIC_TIME_ZONE_INFORMATION& berlin = ZoneNamed("Europe/Berlin");
    EXPECT_EQ(UtcOffsetUnder(berlin, FieldsToMilliseconds({1500, 7, 1, 0, 0, 0, 0})), 3'600'000);
    EXPECT_EQ(UtcOffsetUnder(berlin, FieldsToMilliseconds({40000, 7, 1, 0, 0, 0, 0})), 3'600'000);
}

TEST(Win32SystemClock, ReadsTheLocalTimeTheSystemShows) {
    const SystemClock clock;
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    const SystemTime local = clock.LocalTime();
    const std::int64_t apart =
        FieldsToMilliseconds({local.Year, local.Month, local.Day, local.Hour, local.Minute,
                              local.Second, local.Milliseconds}) -
        FieldsToMilliseconds(
            {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
    EXPECT_LT(apart < 0 ? -apart : apart, 1000);
}

// Where the system's zone has daylight saving, its changes this year are
// passed by the same rule.
TEST(Win32SystemClock, FollowsTheSystemsZoneThroughItsChanges) {
    const SystemClock clock;
    const std::int64_t day = 86'400'000;
    const std::int64_t now = clock.UtcMilliseconds();
    int changes = 0;
    for (std::int64_t at = now; at < now + 366 * day; at += day) {
        if (clock.UtcOffsetMs(at) == clock.UtcOffsetMs(at + day)) continue;
        // The change lies within this day: find its instant.
        std::int64_t low = at, high = at + day;
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (clock.UtcOffsetMs(middle) == clock.UtcOffsetMs(at) ? low : high) = middle;
        }
        const std::int64_t before = clock.UtcOffsetMs(low), after = clock.UtcOffsetMs(high);
        // The middle of the readings skipped or repeated.
        const std::int64_t reading = high + (before + after) / 2;
        EXPECT_EQ(clock.UtcFromLocal(reading), after > before ? high : reading - before)
            << (after > before ? "skipped" : "repeated");
        ++changes;
    }
    if (changes == 0) GTEST_SKIP() << "the system's zone keeps one offset all year";
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace dormivo
