// The task's timing as a value: what a look finds, and how long the tick may
// sleep with the countdown shown and unseen.
#include "schedule/task_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dormivo {
namespace {

using Moment = TaskLook::Moment;

std::string Stamp(TDateTime v) { return DateTimeToString("yyyy-m-d-h-n-s", v); }

TDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

// In a zone without changes of offset, a look finds the task due exactly
// when the clock's "yyyy-m-d-h-n-s" text and the target's are equal: from
// year 1 to 9999, before and after day 0, at the millisecond rounding of the
// target's fraction, and never for a target far outside the calendar.
TEST(TaskScheduleTest, DueExactlyWhenTheClockAndTheTargetGiveTheSameText) {
    const TDateTime inCalendar[] = {
        DT(1, 1, 1),
        DT(1, 1, 1, 0, 0, 0, 999),
        DT(1582, 10, 15, 12, 0, 30, 500),
        DT(1899, 12, 29, 23, 59, 59, 999),
        DT(1899, 12, 30),
        -0.5,  // 1899-12-30 12:00: before day 0 the fraction counts forward
        DT(2000, 2, 29, 23, 59, 59),
        DT(2009, 12, 31, 23, 59, 59) + 999.6 / 86'400'000,  // rounds to the next second
        DT(2009, 12, 31, 23, 59, 59) + 999.4 / 86'400'000,
        DT(2038, 1, 19, 3, 14, 8),
        DT(9999, 12, 31, 23, 59, 59, 999),
    };
    // Far beyond any clock: counts of years that leave the calendar.
    const TDateTime beyond[] = {1e300, IncHour(DT(2009, 6, 15, 12), INT64_MAX)};
    const std::int64_t first = DateTimeToMilliseconds(DT(1, 1, 1));
    const std::int64_t last = DateTimeToMilliseconds(DT(9999, 12, 31, 23, 59, 59, 999));

    // What the clock can read: around each target.
    std::vector<std::int64_t> nows;
    for (const TDateTime target : inCalendar)
        for (const std::int64_t offset :
             {-86'400'000LL, -1001LL, -1000LL, -999LL, -1LL, 0LL, 1LL, 999LL, 1000LL, 1001LL}) {
            const std::int64_t now = DateTimeToMilliseconds(target) + offset;
            if (now >= first && now <= last) nows.push_back(now);
        }
    std::vector<TDateTime> targets(std::begin(inCalendar), std::end(inCalendar));
    targets.insert(targets.end(), std::begin(beyond), std::end(beyond));
    int due = 0;
    for (const TDateTime target : targets)
        for (const std::int64_t nowMs : nows) {
            const TDateTime now = EncodeDateTime(MillisecondsToFields(nowMs));
            SCOPED_TRACE(Stamp(target) + " at " + Stamp(now));
            const std::int64_t targetMs = DateTimeToMilliseconds(target);
            TaskSchedule schedule(target, targetMs, TargetKind::Elapsed, nowMs - 2 * 86'400'000LL);
            const bool sameText = Stamp(target) == Stamp(now);
            EXPECT_EQ(schedule.Look(nowMs, std::nullopt).moment == Moment::Due, sameText);
            due += sameText;
        }
    EXPECT_GE(due, 3 * 11) << "the table tries the due second itself";
}

// The target 10 minutes ahead, set at 0: what each look finds in turn.
TEST(TaskScheduleTest, WarnsPreparesAndActsOnceEachInTheirTurn) {
    constexpr std::int64_t kTarget = 600'000 + 437;
    const auto shutdown = os::PowerAction::Shutdown;
    TaskSchedule schedule(1, kTarget, TargetKind::Elapsed, 0);
    struct Step {
        std::int64_t atMs;
        std::optional<os::PowerAction> action;
        Moment moment;
        bool warn;
        std::optional<os::PowerAction> prepare;
    };
    const Step steps[] = {
        {kTarget - 60'001, shutdown, Moment::Ahead, false, std::nullopt},
        {kTarget - 60'000, shutdown, Moment::Ahead, true, std::nullopt},
        {kTarget - 30'000, shutdown, Moment::Ahead, false, std::nullopt},
        {597'999, shutdown, Moment::Ahead, false, std::nullopt},
        {598'000, std::nullopt, Moment::Ahead, false, std::nullopt},
        {598'001, shutdown, Moment::Ahead, false, shutdown},
        {598'500, shutdown, Moment::Ahead, false, std::nullopt},
        // Another action is prepared for in its turn.
        {599'000, os::PowerAction::Reboot, Moment::Ahead, false, os::PowerAction::Reboot},
        {600'000, shutdown, Moment::Due, false, std::nullopt},
        {600'999, shutdown, Moment::Due, false, std::nullopt},
        {601'000, shutdown, Moment::Past, false, std::nullopt},
        {900'000, shutdown, Moment::Past, false, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        const TaskLook look = schedule.Look(step.atMs, step.action);
        EXPECT_EQ(look.moment, step.moment);
        EXPECT_EQ(look.warn, step.warn);
        EXPECT_EQ(look.prepare, step.prepare);
    }
}

// A target second that passed between two looks is late up to a minute
// after its end, then missed; a look just before it sees it ahead.
TEST(TaskScheduleTest, ASecondPassedUnseenIsLateForAMinuteThenMissed) {
    struct Case {
        std::int64_t lookMs;
        Moment moment;
    };
    const Case cases[] = {{59'999, Moment::Ahead},
                          {60'000, Moment::Due},
                          {61'000, Moment::Late},
                          {121'000, Moment::Late},
                          {121'001, Moment::Missed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookMs);
        TaskSchedule schedule(1, 60'250, TargetKind::Elapsed, 1000);
        const TaskLook look = schedule.Look(c.lookMs, os::PowerAction::Shutdown);
        EXPECT_EQ(look.moment, c.moment);
        EXPECT_FALSE(look.warn) << "no warning for a target less than a minute ahead";
    }
}

// A count of 0 targets the instant it is set. Set at any millisecond of a
// second, the first look finds it due in that second, late when the look
// comes after it (a slow first look, or a start just before the second
// ends), missed only after the minute: never already past. A target in an
// earlier second than the one it was set in was past when set.
TEST(TaskScheduleTest, AZeroCountIsDueOrLateWhateverMillisecondItWasSetAt) {
    constexpr std::int64_t kSecond = 7'000'000'000;
    struct Case {
        const char* firstLook;
        std::int64_t delayMs;  // after the start
    };
    const Case cases[] = {{"at once", 0}, {"1 ms later", 1},     {"within the tick", 50},
                          {"slow", 999},  {"stalled 2 s", 2000}, {"stalled 59 s", 59'000}};
    int late = 0;
    for (const Case& c : cases)
        for (std::int64_t startMs = kSecond; startMs < kSecond + 1000; ++startMs) {
            SCOPED_TRACE(std::string(c.firstLook) + ", started at ." +
                         std::to_string(startMs - kSecond));
            TaskSchedule schedule(1, startMs, TargetKind::Elapsed, startMs);
            const std::int64_t lookMs = startMs + c.delayMs;
            const Moment expected = lookMs < kSecond + 1000 ? Moment::Due : Moment::Late;
            late += expected == Moment::Late;
            EXPECT_EQ(schedule.Look(lookMs, os::PowerAction::Shutdown).moment, expected);
            EXPECT_EQ(schedule.Look(lookMs + 1000, os::PowerAction::Shutdown).moment, Moment::Past)
                << "once only";
        }
    EXPECT_GT(late, 1000) << "the table crosses the end of the second";

    // A minute after the second's end is the limit, as for any missed second.
    TaskSchedule lastChance(1, kSecond + 999, TargetKind::Elapsed, kSecond + 999);
    EXPECT_EQ(lastChance.Look(kSecond + 61'000, std::nullopt).moment, Moment::Late);
    TaskSchedule tooLate(1, kSecond + 999, TargetKind::Elapsed, kSecond + 999);
    EXPECT_EQ(tooLate.Look(kSecond + 61'001, std::nullopt).moment, Moment::Missed);

    // A clock time of an earlier second was already past when it was set.
    for (const std::int64_t delayMs : {0, 1000, 30'000}) {
        TaskSchedule past(1, kSecond - 1, TargetKind::WallClock, kSecond);
        EXPECT_EQ(past.Look(kSecond + delayMs, os::PowerAction::Shutdown).moment, Moment::Past);
    }
}

// Unseen, the tick sleeps until the warning, the preparation or the target
// second, and not at all once the target has passed; shown, it also wakes
// for each change of the figures.
TEST(TaskScheduleTest, SleepsUntilTheNextInstantThatCanChangeAnything) {
    constexpr std::int64_t kTarget = 10 * 3'600'000LL + 437;
    TaskSchedule schedule(1, kTarget, TargetKind::Elapsed, 0);
    EXPECT_EQ(schedule.MsUntilChange(0, Countdown::Shown), 438);
    EXPECT_EQ(schedule.MsUntilChange(0, Countdown::Unseen), 3'600'000) << "the longest sleep";

    const std::int64_t warning = kTarget - 60'000;
    EXPECT_EQ(schedule.MsUntilChange(warning - 5000, Countdown::Unseen), 5000);
    schedule.Look(warning, os::PowerAction::Shutdown);
    const std::int64_t prepare = 10 * 3'600'000LL - 2000;
    EXPECT_EQ(schedule.MsUntilChange(warning, Countdown::Unseen), prepare - warning);
    schedule.Look(prepare, os::PowerAction::Shutdown);
    EXPECT_EQ(schedule.MsUntilChange(prepare, Countdown::Unseen), 2000);
    EXPECT_EQ(schedule.MsUntilChange(prepare + 1500, Countdown::Shown), 500)
        << "the target second before the figures' next change";
    schedule.Look(kTarget, std::nullopt);  // due, but no action to take
    EXPECT_EQ(schedule.MsUntilChange(kTarget, Countdown::Unseen), std::nullopt);
    EXPECT_EQ(schedule.MsUntilChange(kTarget + 5300, Countdown::Shown), 701)
        << "counting up on screen";
}

}  // namespace
}  // namespace dormivo
