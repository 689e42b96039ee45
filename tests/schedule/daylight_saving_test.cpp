// Tasks across the changes of offset of real zones (their rules from the
// zones' tzdata): counts of seconds, minutes and hours take their real length;
// a time of day and counts of days and longer keep the wall-clock time, a
// skipped one acting at the end of the gap and a repeated one at its first
// occurrence. Every task acts once, in the expected real second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window_fixture.h"
#include "support/fake_zone.h"

namespace dormivo {
namespace {

constexpr std::int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

std::int64_t FloorToSecond(std::int64_t ms) { return (ms >= 0 ? ms : ms - 999) / 1000 * 1000; }

// One change of offset of a zone, in 2021.
struct Change {
    std::string name;  // zone and direction, for the messages
    const char* rule;
    std::int64_t utc;            // the real instant of the change
    std::int64_t before, after;  // the offsets either side
    bool Gap() const { return after > before; }
    std::int64_t Shift() const { return after - before; }
    // What the clock reads just before the change.
    std::int64_t LocalBefore() const { return utc + before; }
};

std::vector<Change> Changes() {
    std::vector<Change> changes;
    for (const test::zones::Named& z : test::zones::kAll) {
        const test::FakeZone zone(z.rule);
        for (const std::int64_t utc : {zone.StartOfDaylight(2021), zone.EndOfDaylight(2021)}) {
            const Change c{"", z.rule, utc, zone.OffsetMs(utc - 1), zone.OffsetMs(utc)};
            changes.push_back(c);
            changes.back().name = std::string(z.name) + (c.Gap() ? " forward" : " back");
        }
    }
    return changes;
}

// The countdown text for a real span.
std::string Countdown(std::int64_t ms) {
    return "还有: " + std::to_string(ms / kDay) + " 天 - " + std::to_string(ms / kMinute) +
           " 分 - " + std::to_string(ms / kSecond) + " 秒";
}

class DaylightSavingTest : public test::MainWindowTest {
protected:
    std::string Status() const { return form.TntStatusBar1.SimpleText(); }
    std::string ClockText() const { return DateTimeToString("yyyy-mm-dd hh:nn:ss", Now(clock)); }

    void StartCount(const std::string& count, int unit) {
        form.Rtimecount.SetChecked(true);
        form.CBCount.SetText(count);
        form.CBUnit.SetItemIndex(unit);
        form.BStart.Click();
    }
    void StartTiming(std::int64_t localMs) {
        const DateTimeFields f = MillisecondsToFields(localMs);
        form.Rtiming.SetChecked(true);
        form.DateTimePicker1.SetDate(EncodeDate(f.Year, f.Month, f.Day));
        form.CBHour.SetText(std::to_string(f.Hour));
        form.CBMinute.SetText(std::to_string(f.Minute));
        form.BStart.Click();
    }

    // Lets the task run (sleeping through the wait) and checks it acts once,
    // in the second of the real instant expected; then stops it.
    void ExpectOneActionAt(std::int64_t expected, const std::string& what) {
        power.calls.clear();
        if (expected - 2000 > clock.Milliseconds())
            timers.Stall(expected - 2000 - clock.Milliseconds());
        ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 4000, 50))
            << what << ": no action by " << ClockText();
        EXPECT_EQ(FloorToSecond(clock.Milliseconds()), FloorToSecond(expected))
            << what << ": acted at " << ClockText();
        timers.Advance(2 * kHour);  // through a repeated hour
        EXPECT_EQ(power.calls.size(), 1u) << what;
        form.BStop.Click();
    }
};

TEST_F(DaylightSavingTest, CountsOfSecondsMinutesAndHoursTakeTheirRealLength) {
    struct Unit {
        int index;
        const char* count;
        std::int64_t length;
    };
    const Unit units[] = {{2, "15", 15 * kSecond}, {0, "30", 30 * kMinute}, {1, "2", 2 * kHour}};
    for (const Change& change : Changes()) {
        clock.SetZone(test::FakeZone(change.rule));
        for (const Unit& unit : units) {
            // Ending before the change, across it, and starting after it.
            for (const std::int64_t start :
                 {change.utc - unit.length - 10 * kSecond, change.utc - unit.length / 2,
                  change.utc + 10 * kSecond}) {
                const std::string what = change.name + ", " + unit.count + " of unit " +
                                         std::to_string(unit.index) + " from " +
                                         std::to_string((start - change.utc) / kSecond) + " s";
                clock.SetUtc(start + 123);
                StartCount(unit.count, unit.index);
                const std::int64_t expected = start + 123 + unit.length;
                // Shown as the wall clock will read then.
                EXPECT_EQ(DateTimeToMilliseconds(form.Task().TargetTime()),
                          clock.LocalMsAt(expected))
                    << what;
                timers.Advance(50);
                EXPECT_EQ(Status(), Countdown(unit.length - 50)) << what;
                ExpectOneActionAt(expected, what);
            }
        }
    }
}

// The wall-clock times around a change that a target can name: before it,
// in the hour skipped or repeated, and after it; with the real instant each
// one is reached at.
struct WallClockTarget {
    const char* where;
    std::int64_t local;
    std::int64_t utc;
};

std::vector<WallClockTarget> TargetsAround(const Change& c) {
    const std::int64_t l0 = c.LocalBefore();
    if (c.Gap()) {
        return {{"before the gap", l0 - kHour, l0 - kHour - c.before},
                {"in the gap", l0 + c.Shift() / 2, c.utc},
                {"at the end of the gap", l0 + c.Shift(), c.utc},
                {"after the gap", l0 + c.Shift() + kHour, l0 + c.Shift() + kHour - c.after}};
    }
    // The readings from l0 + shift up to l0 come twice.
    return {{"before the repeated time", l0 + c.Shift() - kHour, l0 + c.Shift() - kHour - c.before},
            {"in the repeated time", l0 + c.Shift() / 2, l0 + c.Shift() / 2 - c.before},
            {"after the repeated time", l0 + kHour, l0 + kHour - c.after}};
}

TEST_F(DaylightSavingTest, TimeOfDayActsWhenTheWallClockFirstPassesIt) {
    for (const Change& change : Changes()) {
        clock.SetZone(test::FakeZone(change.rule));
        for (const WallClockTarget& target : TargetsAround(change)) {
            const std::string what = change.name + ", " + target.where;
            clock.SetUtc(change.utc - 3 * kHour + 250);
            StartTiming(target.local);
            EXPECT_EQ(DateTimeToMilliseconds(form.Task().TargetTime()), target.local) << what;
            timers.Advance(50);
            EXPECT_EQ(Status(), Countdown(target.utc - clock.Milliseconds())) << what;
            ExpectOneActionAt(target.utc, what);
        }
    }
}

TEST_F(DaylightSavingTest, CountsOfDaysAndLongerKeepTheWallClockTime) {
    struct Unit {
        int index;
        const char* name;
        TDateTime (*step)(TDateTime, std::int32_t);
    };
    const Unit units[] = {{3, "1 day", IncDay},
                          {4, "1 week", IncWeek},
                          {5, "1 month", IncMonth},
                          {6, "1 year", IncYear}};
    for (const Change& change : Changes()) {
        clock.SetZone(test::FakeZone(change.rule));
        for (const WallClockTarget& target : TargetsAround(change)) {
            for (const Unit& unit : units) {
                const std::string what = change.name + ", " + unit.name + " to " + target.where;
                // Started at the same wall-clock time that much earlier (none
                // a month before the 31st of October).
                const TDateTime local = static_cast<double>(target.local) / kDay;
                const TDateTime start = unit.step(local, -1);
                if (unit.step(start, 1) != local) continue;
                clock.Set(start);
                StartCount("1", unit.index);
                EXPECT_EQ(DateTimeToMilliseconds(form.Task().TargetTime()), target.local) << what;
                ExpectOneActionAt(target.utc, what);
            }
        }
    }
}

TEST_F(DaylightSavingTest, SpringNightInBerlin) {
    clock.SetZone(test::FakeZone(test::zones::kBerlin));
    // 02:30 is never shown: the task acts when the clock jumps to 03:00.
    clock.Set(2021, 3, 28, 1, 50, 0, 0);
    form.DateTimePicker1.SetDate(EncodeDate(2021, 3, 28));
    form.Rtiming.SetChecked(true);
    form.CBHour.SetText("2");
    form.CBMinute.SetText("30");
    form.BStart.Click();
    timers.Advance(50);
    EXPECT_EQ(Status(), "还有: 0 天 - 9 分 - 599 秒");  // real time left, not 39 minutes
    ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 11 * kMinute, 50));
    EXPECT_EQ(ClockText(), "2021-03-28 03:00:00");
    timers.Advance(2 * kHour);
    EXPECT_EQ(power.calls.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");  // acted, no missed notice

    // Ten seconds from 01:59:55 are up at 03:00:05 on the clock.
    power.calls.clear();
    clock.Set(2021, 3, 28, 1, 59, 55, 0);
    StartCount("10", 2);
    ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 11 * kSecond, 50));
    EXPECT_EQ(ClockText(), "2021-03-28 03:00:05");
}

TEST_F(DaylightSavingTest, AutumnNightInBerlin) {
    clock.SetZone(test::FakeZone(test::zones::kBerlin));
    // 02:30 comes twice: the task acts the first time, 40 minutes on, once.
    clock.Set(2021, 10, 31, 1, 50, 0, 0);
    const std::int64_t start = clock.Milliseconds();
    form.DateTimePicker1.SetDate(EncodeDate(2021, 10, 31));
    form.Rtiming.SetChecked(true);
    form.CBHour.SetText("2");
    form.CBMinute.SetText("30");
    form.BStart.Click();
    ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 41 * kMinute, 50));
    EXPECT_EQ(clock.Milliseconds() - start, 40 * kMinute);
    timers.Advance(3 * kHour);
    EXPECT_EQ(power.calls.size(), 1u);

    // Two hours from 01:30 are up after two real hours, at 02:30 the second time.
    power.calls.clear();
    clock.Set(2021, 10, 31, 1, 30, 0, 0);
    const std::int64_t counted = clock.Milliseconds();
    StartCount("2", 1);
    ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 3 * kHour, 50));
    EXPECT_EQ(clock.Milliseconds() - counted, 2 * kHour);
    EXPECT_EQ(ClockText(), "2021-10-31 02:30:00");
}

}  // namespace
}  // namespace dormivo
