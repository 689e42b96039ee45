// The daily task: the next occurrence of a time of day on chosen days, set
// at once whenever one acts, is missed or was slept through; the zone's
// changes of offset as a time of day takes them (a skipped time at the end
// of the gap, a repeated one once, at its first occurrence).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/daily_rule.h"
#include "shell/main_window_fixture.h"
#include "support/fake_zone.h"

namespace dormivo {
namespace {

// Times below are in milliseconds, the unit of clock.Milliseconds() and of the UTC targets;
// kMinute is 60,000.
constexpr std::int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Integer division truncates toward zero, so a negative value is first lowered by 999 to make it
// floor: -1 becomes -1000, while -1000 stays where it is.
std::int64_t FloorToSecond(std::int64_t ms) { return (ms >= 0 ? ms : ms - 999) / 1000 * 1000; }
// The fields are taken as UTC, whatever zone the fake clock is set to, so the result compares
// directly with TargetUtcMs().
std::int64_t Utc(int year, int month, int day, int hour, int minute) {
    return FieldsToMilliseconds({year, month, day, hour, minute, 0, 0});
}

// The written form is canonical: days come in order from Monday, duplicates fold, and a run of
// three or more becomes a range, while "tue,wed" stays a list. A range that wraps is split at the
// week's end, so "sat-mon" comes back as "mon,sat,sun".
TEST(WeekDaysTest, ListsAndRangesReadAndWriteBack) {
    const struct {
        const char* text;
        const char* written;  // empty: refused
    } cases[] = {
        {"mon-fri", "mon-fri"},
        {"mon,tue,wed,thu,fri,sat,sun", "mon-sun"},
        {"sat-mon", "mon,sat,sun"},  // a range wraps past Sunday
        {"fri-thu", "mon-sun"},
        {"wed", "wed"},
        {"mon,wed,fri-sun", "mon,wed,fri-sun"},
        {"mon,mon", "mon"},
        {"tue,wed", "tue,wed"},
        {"", ""},
        {"mon,", ""},
        {",mon", ""},
        {"mon-", ""},
        {"mon-fri-sun", ""},
        {"Mon", ""},
        {"monday", ""},
        {"mon fri", ""},
    };
    for (const auto& c : cases) {
        // A refused text gives an empty optional, which the next line turns into "" to match the
        // table.
        const auto days = ParseWeekDays(c.text);
        EXPECT_EQ(days ? WeekDaysText(*days) : "", c.written) << c.text;
    }
    EXPECT_EQ(WeekDaysText(WeekDays()), "");
}

// Day 0, 1899-12-30, is a Saturday. A time of day must not move the date along: 0.99 of a day into
// Friday is still Friday, so the value is floored and not rounded.
TEST(WeekDaysTest, TheWeekDayOfADate) {
    EXPECT_EQ(kWeekDayWords[WeekDayOf(EncodeDate(2009, 12, 13))], "sun");
    EXPECT_EQ(kWeekDayWords[WeekDayOf(EncodeDate(2026, 12, 18) + 0.99)], "fri");
    EXPECT_EQ(kWeekDayWords[WeekDayOf(EncodeDate(1899, 12, 30))], "sat");
}

// An occurrence counts until its second is over: at 22:30:00.999 today's 22:30 is still the next
// one, at 22:30:01 it is tomorrow's. With a single chosen day the search has to reach the same
// weekday a week on, from Monday the 14th to Monday the 21st.
TEST(NextOccurrenceTest, TheFirstChosenDayWhoseSecondHasNotPassed) {
    test::FakeClock clock;
    const DailyRule weekdays{22, 30, *ParseWeekDays("mon-fri")};
    const struct {
        DateTimeFields now;
        DailyRule rule;
        DateTimeFields next;
        const char* why;
    } cases[] = {
        {{2026, 12, 14, 8, 0}, weekdays, {2026, 12, 14, 22, 30}, "Monday morning: tonight"},
        {{2026, 12, 14, 22, 30, 0, 999}, weekdays, {2026, 12, 14, 22, 30}, "in its second"},
        {{2026, 12, 14, 22, 30, 1}, weekdays, {2026, 12, 15, 22, 30}, "a second late: tomorrow"},
        {{2026, 12, 14, 22, 45}, weekdays, {2026, 12, 15, 22, 30}, "switched on at 22:45"},
        {{2026, 12, 18, 22, 45}, weekdays, {2026, 12, 21, 22, 30}, "Friday night: Monday"},
        {{2026, 12, 19, 12, 0}, weekdays, {2026, 12, 21, 22, 30}, "Saturday: Monday"},
        {{2026, 12, 14, 23, 0},
         {22, 30, *ParseWeekDays("mon")},
         {2026, 12, 21, 22, 30},
         "one day a week: a week on"},
        {{2026, 12, 31, 23, 59}, {0, 0, kEveryDay}, {2027, 1, 1, 0, 0}, "into the new year"},
    };
    for (const auto& c : cases) {
        clock.Set(c.now);
        const auto next = NextOccurrence(c.rule, clock, clock.Milliseconds());
        // Asserted and not just expected, because next is dereferenced below.
        ASSERT_TRUE(next) << c.why;
        // The fake clock's zone has no offset in this test, so the same fields serve for the UTC
        // instant and for the wall-clock value.
        EXPECT_EQ(next->utcMs, FieldsToMilliseconds(c.next)) << c.why;
        EXPECT_EQ(DateTimeToMilliseconds(next->wallClock), FieldsToMilliseconds(c.next)) << c.why;
    }
    // With no day chosen there is nothing to find, and the result is empty.
    EXPECT_FALSE(NextOccurrence({22, 30, WeekDays()}, clock, clock.Milliseconds()));
}

class DailyTaskTest : public test::MainWindowTest {
protected:
    // Starts the task through the form's own controls, as a user would. The days text must be one
    // that ParseWeekDays accepts, since the result is dereferenced at once.
    void StartDaily(int hour, int minute, const char* days = "mon-sun") {
        const WeekDays chosen = *ParseWeekDays(days);
        form.Rtiming.SetChecked(true);
        form.CBHour.SetText(std::to_string(hour));
        form.CBMinute.SetText(std::to_string(minute));
        form.CKDaily.SetChecked(true);
        // Each of the seven boxes is set or cleared, so ticks left by an earlier start do not leak
        // into this one.
        for (int day = 0; day < kWeekDayCount; ++day)
            form.DayBoxes()[day]->SetChecked(chosen.test(day));
        form.BStart.Click();
    }
    std::string Local(std::int64_t utcMs) const {
        return DateTimeToString("yyyy-mm-dd hh:nn:ss", LocalDateTime(clock, utcMs));
    }
    // Sleeps to just before the target, then runs until the action: it
    // comes once, in the target's second, and the next target is set.
    void ExpectActionAt(std::int64_t expectedUtc) {
        // Emptied first, because the wait below ends as soon as a call is recorded and an old one
        // would end it at once.
        power.calls.clear();
        // The stall is worked out from expectedUtc, so a task aiming elsewhere must stop the
        // helper before the clock is moved.
        ASSERT_EQ(form.Task().TargetUtcMs(), expectedUtc) << Local(form.Task().TargetUtcMs());
        // Stopping 3 s short leaves the target inside the 5000 ms that the wait may run, with 2 s
        // to spare.
        timers.Stall(expectedUtc - 3 * kSecond - clock.Milliseconds());
        ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 5000, 50))
            << "no action by " << Local(clock.Milliseconds());
        // The action comes on a timer tick somewhere within the second, so the clock is floored
        // before it is compared with the whole-second target.
        EXPECT_EQ(FloorToSecond(clock.Milliseconds()), expectedUtc)
            << "acted at " << Local(clock.Milliseconds());
        // Two more seconds show that the same occurrence does not act again while the repetition
        // stays on.
        timers.Advance(2 * kSecond);
        EXPECT_EQ(power.calls.size(), 1u);
        EXPECT_TRUE(form.NStart.Checked());
        EXPECT_TRUE(form.Task().Daily());
    }
};

TEST_F(DailyTaskTest, ActsOnThreeDaysRunningEachWithItsWarning) {
    // Sunday 2009-12-13 21:58:30.
    StartDaily(22, 30);
    for (int day = 13; day <= 15; ++day) {
        const std::int64_t target = Utc(2009, 12, day, 22, 30);
        // The date picker follows the task: after each action it shows the day of the next
        // occurrence.
        EXPECT_EQ(form.DateTimePicker1.Date(), EncodeDate(2009, 12, day));
        // The warning a minute ahead, as for any task.
        timers.Stall(target - kMinute - 500 - clock.Milliseconds());
        // The clock stands 60.5 s before the target, so nothing is pending yet; the next 1000 ms
        // end at 59.5 s and cross the one-minute mark.
        EXPECT_FALSE(form.Task().SnoozePending());
        timers.Advance(1000);
        EXPECT_TRUE(form.Task().SnoozePending()) << day;
        ExpectActionAt(target);
        EXPECT_EQ(power.calls, std::vector<std::string>{"Shutdown"});
    }
    EXPECT_EQ(form.Task().TargetUtcMs(), Utc(2009, 12, 16, 22, 30));
    // Stop ends the repetition.
    form.BStop.Click();
    EXPECT_FALSE(form.Task().Daily());
    // The action of the 15th is still recorded and would fail the check for silence.
    power.calls.clear();
    timers.Stall(2 * kDay);
    timers.Advance(1000);
    EXPECT_TRUE(power.calls.empty());
}

TEST_F(DailyTaskTest, WeekdaysOnlySkipTheWeekend) {
    clock.Set(2009, 12, 18, 20, 0);  // a Friday
    StartDaily(22, 30, "mon-fri");
    ExpectActionAt(Utc(2009, 12, 18, 22, 30));
    // Friday's action sets Monday the 21st at once, passing over the 19th and 20th.
    EXPECT_EQ(form.Task().TargetUtcMs(), Utc(2009, 12, 21, 22, 30));
    ExpectActionAt(Utc(2009, 12, 21, 22, 30));
}

// Today's 22:30 is 15 minutes gone at the start, so the task aims at tomorrow from the outset and
// does not act late.
TEST_F(DailyTaskTest, AStartAfterTodaysTimeWaitsForTomorrow) {
    clock.Set(2009, 12, 14, 22, 45);
    StartDaily(22, 30);
    timers.Advance(1000);
    EXPECT_TRUE(power.calls.empty());
    EXPECT_EQ(form.Task().TargetUtcMs(), Utc(2009, 12, 15, 22, 30));
}

TEST_F(DailyTaskTest, AnOccurrenceSleptThroughIsSkippedAndTheNextSet) {
    StartDaily(22, 30);
    // Asleep from 22:00 until 22:35: too late to act, the repetition goes on.
    timers.Stall(Utc(2009, 12, 13, 22, 35) - clock.Milliseconds());
    // A short run after the stall lets the task's timer see how late it is: five minutes, beyond
    // the one-minute grace.
    timers.Advance(100);
    EXPECT_TRUE(power.calls.empty());
    EXPECT_TRUE(form.NStart.Checked());
    EXPECT_EQ(form.Task().TargetUtcMs(), Utc(2009, 12, 14, 22, 30));
    // Within the minute's grace it still acts, once, and the next is set.
    timers.Stall(Utc(2009, 12, 14, 22, 30) + 30 * kSecond - clock.Milliseconds());
    timers.Advance(100);
    EXPECT_EQ(power.calls, std::vector<std::string>{"Shutdown"});
    EXPECT_EQ(form.Task().TargetUtcMs(), Utc(2009, 12, 15, 22, 30));
}

// The first start leaves Monday as the sole ticked box, so clearing it leaves no day at all. The
// second start must then show its message and set no target.
TEST_F(DailyTaskTest, NoDayChosenIsRefused) {
    StartDaily(22, 30, "mon");
    form.BStop.Click();
    form.CKMon.SetChecked(false);
    form.BStart.Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "请至少选择一天!");
    EXPECT_EQ(form.Task().TargetTime(), 0);
}

// Berlin's clocks jump from 02:00 to 03:00 at 01:00 UTC on 28 March 2021, so the skipped 02:30
// acts at 01:00 UTC and the next day's at 00:30. On 31 October 02:30 occurs at 00:30 and again at
// 01:30 UTC; the first acts, and the target must then be 1 November and not the repeat an hour
// later. New York follows the same two rules at its own offsets.
TEST_F(DailyTaskTest, DaylightSavingNightsActOnceAtTheUsualPlace) {
    const struct {
        const char* zone;
        DateTimeFields start;  // local
        int hour, minute;
        std::vector<std::int64_t> acts;  // UTC
        const char* why;
    } cases[] = {
        {test::zones::kBerlin,
         {2021, 3, 27},
         2,
         30,
         {Utc(2021, 3, 27, 1, 30), Utc(2021, 3, 28, 1, 0), Utc(2021, 3, 29, 0, 30)},
         "Berlin spring: 02:30 is skipped, the end of the gap"},
        {test::zones::kBerlin,
         {2021, 10, 30},
         2,
         30,
         {Utc(2021, 10, 30, 0, 30), Utc(2021, 10, 31, 0, 30), Utc(2021, 11, 1, 1, 30)},
         "Berlin autumn: 02:30 comes twice, the first"},
        {test::zones::kNewYork,
         {2021, 11, 6},
         1,
         30,
         {Utc(2021, 11, 6, 5, 30), Utc(2021, 11, 7, 5, 30), Utc(2021, 11, 8, 6, 30)},
         "New York autumn: 01:30 comes twice, the first"},
        {test::zones::kNewYork,
         {2021, 3, 13},
         2,
         15,
         {Utc(2021, 3, 13, 7, 15), Utc(2021, 3, 14, 7, 0), Utc(2021, 3, 15, 6, 15)},
         "New York spring: 02:15 is skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The zone goes in before the time, because start is given in local time.
        clock.SetZone(test::FakeZone(c.zone));
        clock.Set(c.start);
        StartDaily(c.hour, c.minute);
        for (const std::int64_t act : c.acts) ExpectActionAt(act);
        // Stopped so that the next zone's case begins with a fresh start.
        form.BStop.Click();
    }
}

}  // namespace
}  // namespace dormivo
