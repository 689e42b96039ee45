/*
 * Runs the main window's timed and countdown power tasks through virtual time and checks what the
 * user and the power back end get. A typical test fills the form's fields, presses Start and
 * advances a fake clock on which the task timer ticks every 50 ms, then compares the status line,
 * tray balloons, dialogs and recorded power calls. A target of 0 means that no task is pending:
 * carrying out the action sets it to 0 at once, and the next tick stops the timer and resets the
 * status line. The recorders keep adding up within one test, so loops over cases clear what they
 * compare. Unless a test sets the clock, the millisecond figures rest on a start at 21:58:30.020.
 */
#include "schedule/task_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "shell/main_window_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "support/recording_power_system.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Balloon = test::RecordingTrayPeer::Balloon;

// The expected balloons are spelled out in full and compared whole, so a change to a title, text,
// duration or icon in the program has to be repeated here.
const Balloon kTimingStart{"Dormivo - 任务开始：", "Dormivo已经开始执行您的定时关机任务!", 1000,
                           gui::TBalloonFlags::bfInfo};
const Balloon kCountStart{"Dormivo - 任务开始：", "Dormivo已开始执行您的计时关机任务!", 1000,
                          gui::TBalloonFlags::bfInfo};
const Balloon kStopBalloon{"Dormivo - 任务停止：", "Dormivo已停止所有的定时计时关机任务!", 1000,
                           gui::TBalloonFlags::bfInfo};
// Ends a task whose second was missed by too much; the action is then not carried out at all.
const Balloon kMissedNotice{"Dormivo - 任务未执行：",
                            "预定时间已过（系统休眠或程序被阻塞），任务已停止。", 10000,
                            gui::TBalloonFlags::bfInfo};
// One message serves both modes: an empty hour, minute, count or unit is answered with the same
// text.
constexpr const char* kIncomplete = "时间填写不完整，请填写完整!";

// The action is the radio's Chinese name, so "关机" gives "关机 将在 60 秒后执行…". The 60 is fixed text
// because the balloon comes as the last minute begins.
Balloon Warning(const std::string& action) {
    return {"Dormivo - 即将执行：",
            action + " 将在 60 秒后执行。点击此处打开窗口，按“停止”可取消。", 10000,
            gui::TBalloonFlags::bfInfo};
}

// Each action radio and the request it makes.
struct ActionRadio {
    // A pointer to member lets the table exist without a form; a test applies it to its own form
    // with form.*c.radio.
    gui::TRadioButton TFmain::*radio;
    // Must match the recorder's string exactly, arguments included, as in "LogOff(force)".
    const char* call;
};
// Tests walk this table by only checking the next radio, so they rely on the group unchecking the
// previous one.
const ActionRadio kActionRadios[] = {
    {&TFmain::RShutdown, "Shutdown"},     {&TFmain::RReboot, "Reboot"},
    {&TFmain::Rhibernation, "Hibernate"}, {&TFmain::RLock, "Lock"},
    {&TFmain::RLogoff, "LogOff(force)"},  {&TFmain::RCloseMonitor, "MonitorOff"},
    {&TFmain::RSleep, "Sleep"},
};

// GoogleTest builds a new fixture for each test, so form, clock and recorders start afresh between
// tests but not between the rounds of a loop.
class TaskTest : public test::MainWindowTest {
protected:
    // The form belongs to the base class and therefore already exists when the recorder is bound
    // to its tray icon.
    test::RecordingTrayPeer tray{form.TrayIcon1};

    // Puts the typing pause on the same virtual time as the task, so that Advance can run out its
    // 1500 ms.
    TaskTest() { timers.Attach(form.TimerTyping); }
    // Counts exact matches, for checks that the action ran once and was not repeated by a later
    // tick.
    long ShutdownCount() const {
        return std::count(power.calls.begin(), power.calls.end(), "Shutdown");
    }
    // Tells only whether it happened, which is what a wait condition for AdvanceUntil needs.
    bool ShutdownRequested() const { return Requested("Shutdown"); }
    // The unit is a list index: 0 minutes, 1 hours, 2 seconds, 3 days, 4 weeks, 5 months, 6 years.
    // The count is text so that tests can pass empty, signed or oversized input.
    void UseCountMode(const std::string& count, int unit) {
        form.Rtimecount.SetChecked(true);
        form.CBCount.SetText(count);
        form.CBUnit.SetItemIndex(unit);
    }
    // Sets no date: the day comes from the date picker, which stands at 2009-12-13 unless a test
    // changes it. Seconds of the target are 0.
    void UseTimingMode(const std::string& hour, const std::string& minute) {
        form.Rtiming.SetChecked(true);
        form.CBHour.SetText(hour);
        form.CBMinute.SetText(minute);
    }
    std::string Status() const { return form.TntStatusBar1.SimpleText(); }
    // The date and its following space take 11 characters, so substr(11) on the result leaves just
    // the time. Milliseconds are dropped.
    std::string ClockText() const { return DateTimeToString("yyyy-mm-dd hh:nn:ss", Now(clock)); }
};

// Follows one task through its whole life: start, countdown, action, and the separate tick that
// winds it down.
TEST_F(TaskTest, TimingTaskRunsInItsSecondThenWindsDown) {
    UseTimingMode("22", "0");
    form.BStart.Click();

    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 0, 0, 0}));
    EXPECT_TRUE(form.TimerTime.Enabled());
    EXPECT_TRUE(form.NStart.Checked());
    EXPECT_FALSE(form.NStop.Checked());
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
    EXPECT_THAT(tray.balloons, ElementsAre(kTimingStart));

    // At this point 59.98 s are left and the line says 59, so fractions are cut rather than
    // rounded. Likewise 50 s later 9.98 s show as 9.
    timers.Advance(30000);  // 21:59:00.020
    EXPECT_EQ(Status(), "还有: 0 天 - 0 分 - 59 秒");
    timers.Advance(50000);
    EXPECT_EQ(Status(), "还有: 0 天 - 0 分 - 9 秒");

    // Stepping by a single tick stops the run right after the action, while the timer is still on.
    // A larger step could pass the wind-down and hide the state checked next.
    ASSERT_TRUE(timers.AdvanceUntil([&] { return ShutdownRequested(); }, 20000, 50));
    EXPECT_EQ(ClockText().substr(11), "22:00:00");
    EXPECT_EQ(Status(), "还有: 0 天 - 0 分 - 0 秒");  // written before the action
    EXPECT_EQ(form.Task().TargetTime(), 0);
    EXPECT_TRUE(form.TimerTime.Enabled());

    // One more tick finds the target at 0 and winds the task down without asking for the action
    // again.
    timers.Advance(50);
    EXPECT_EQ(Status(), IdleBanner);
    EXPECT_FALSE(form.TimerTime.Enabled());
    EXPECT_FALSE(form.NStart.Checked());
    EXPECT_TRUE(form.NStop.Checked());
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");  // the wind-down leaves the hint
    EXPECT_THAT(tray.balloons, ElementsAre(kTimingStart, Warning("关机")));
    EXPECT_EQ(std::count(power.calls.begin(), power.calls.end(), "Shutdown"), 1);
}

TEST_F(TaskTest, EachActionRadioSelectsItsOperationAtTheDueSecond) {
    for (const ActionRadio& c : kActionRadios) {
        // Calls from the previous radio would otherwise break the check that nothing has run yet.
        power.calls.clear();
        (form.*c.radio).SetChecked(true);
        UseCountMode("2", 2);  // two seconds
        form.BStart.Click();
        // A start at .020 puts the target two seconds later at .020 too. The tick after 1950 ms
        // falls at .970 of the second before, so it must do nothing; the one at 2000 ms is the
        // first inside the due second.
        timers.Advance(1950);
        EXPECT_THAT(power.calls, IsEmpty()) << c.call;
        timers.Advance(50);
        EXPECT_THAT(power.calls, Contains(c.call));
        timers.Advance(1000);
        EXPECT_EQ(std::count(power.calls.begin(), power.calls.end(), c.call), 1) << c.call;
    }
}

TEST_F(TaskTest, CountTargetsUseTheirUnitFromNow) {
    struct Case {
        int unit;
        const char* count;
        DateTimeFields expected;
    };
    // The clock is not advanced below, so each case counts from this same moment. January 31 is
    // chosen for the month case: one month on there is no such day, and the target becomes
    // February 28.
    clock.Set(2009, 1, 31, 10, 0, 0, 250);
    // Edge cases among the counts: "-2" hours is accepted and gives 08:00, two hours back; "61"
    // seconds carries into the minute; "0012" is read as decimal 12, giving 2021.
    const Case cases[] = {
        {0, "90", {2009, 1, 31, 11, 30, 0, 250}},  {1, "-2", {2009, 1, 31, 8, 0, 0, 250}},
        {2, "61", {2009, 1, 31, 10, 1, 1, 250}},   {3, "1", {2009, 2, 1, 10, 0, 0, 250}},
        {4, "2", {2009, 2, 14, 10, 0, 0, 250}},    {5, "1", {2009, 2, 28, 10, 0, 0, 250}},
        {6, "0012", {2021, 1, 31, 10, 0, 0, 250}},
    };
    for (const Case& c : cases) {
        UseCountMode(c.count, c.unit);
        form.BStart.Click();
        EXPECT_EQ(DecodeDateTime(form.Task().TargetTime()).Year, c.expected.Year);
        // A date-time is a floating-point number of days, so the comparison is made on text down
        // to the second, where a tiny rounding difference does not count.
        EXPECT_EQ(DateTimeToString("yyyy-mm-dd hh:nn:ss", form.Task().TargetTime()),
                  DateTimeToString("yyyy-mm-dd hh:nn:ss", EncodeDateTime(c.expected)))
            << "unit " << c.unit;
    }
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_EQ(tray.balloons.back(), kCountStart);
}

// A refused Start must not disturb the task already running: target, hint and timer stay, and only
// the menu's check marks change.
TEST_F(TaskTest, EmptyFieldRefusesStartButARunningTaskGoesOn) {
    UseCountMode("3", 2);
    form.BStart.Click();
    const TDateTime target = form.Task().TargetTime();

    struct Case {
        bool timing;
        const char* first;
        const char* second;
    };
    // Leaves each of the four fields empty in turn. In the third case the unit has text, so the
    // empty count alone causes the refusal.
    for (const Case& c : {Case{true, "", "5"}, Case{true, "5", ""}, Case{false, "", "secs"},
                          Case{false, "3", ""}}) {
        if (c.timing) {
            UseTimingMode(c.first, c.second);
        } else {
            form.Rtimecount.SetChecked(true);
            form.CBCount.SetText(c.first);
            form.CBUnit.SetText(c.second);
        }
        // An earlier refusal has cleared this mark, so it is set again to show that each refusal
        // clears it by itself.
        form.NStart.SetChecked(true);
        form.BStart.Click();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, kIncomplete);
        EXPECT_EQ(dialogs.shown.back().caption, "Dormivo2009");
        EXPECT_EQ(dialogs.shown.back().flags, gui::MB_OK);
        EXPECT_FALSE(form.NStart.Checked());
        EXPECT_FALSE(form.NStop.Checked());
    }
    EXPECT_EQ(form.Task().TargetTime(), target);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
    EXPECT_EQ(tray.balloons.size(), 1u);
    // No virtual time passed during the refusals, so the three seconds of the first Start are
    // still whole here.
    timers.Advance(3000);
    EXPECT_TRUE(ShutdownRequested());
}

// With neither mode chosen Start has nothing to compute, and it returns without a dialog, a
// balloon or a new hint.
TEST_F(TaskTest, StartWithNoModeDoesNothing) {
    form.Rtiming.SetChecked(false);
    form.BStart.Click();
    EXPECT_FALSE(form.TimerTime.Enabled());
    EXPECT_THAT(tray.balloons, IsEmpty());
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo");
}

// The completeness check looks at the unit's text, which is present, but the target needs the
// selected index. So Start goes through with a target of 0, and the first tick treats the task as
// finished.
TEST_F(TaskTest, CountStartWithoutSelectedUnitShowsStartedThenWindsDown) {
    form.Rtimecount.SetChecked(true);
    form.CBUnit.SetText("分钟");  // text, but no item selected
    form.BStart.Click();
    EXPECT_EQ(form.Task().TargetTime(), 0);
    EXPECT_THAT(tray.balloons, ElementsAre(kCountStart));
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
    timers.Advance(50);
    EXPECT_FALSE(form.TimerTime.Enabled());
    EXPECT_TRUE(form.NStop.Checked());
    EXPECT_EQ(Status(), IdleBanner);
}

// A conversion error must surface before anything is assigned: the old target, its timer and the
// balloons stay as they were, and the user gets the error's text in a box.
TEST_F(TaskTest, TextsThatDoNotConvertAreReportedAndChangeNothing) {
    UseCountMode("1", 0);
    form.BStart.Click();
    const TDateTime target = form.Task().TargetTime();
    timers.Advance(1020);  // ticks at 50 .. 1000, the next one due at 1050

    struct Case {
        std::function<void()> setUp;
        const char* report;
    };
    // Each value lies just past a limit or well beyond it: hour 24, minute 60, one more than the
    // largest signed 32-bit integer, and 8000 years, which leads to 10009, past the last year a
    // date can hold (9999).
    const Case cases[] = {
        {[&] { UseTimingMode("24", "0"); }, "'2009-12-13 24:0:0' is not a valid date and time."},
        {[&] { UseTimingMode("7", "60"); }, "'2009-12-13 7:60:0' is not a valid date and time."},
        {[&] { UseCountMode("2147483648", 0); }, "'2147483648' is not a valid integer value."},
        {[&] { UseCountMode("8000", 6); }, "Invalid argument to date encode."},
    };
    for (const Case& c : cases) {
        c.setUp();
        const auto balloons = tray.balloons.size();
        form.BStart.Click();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, c.report);
        EXPECT_EQ(dialogs.shown.back().flags, gui::MB_OK | gui::MB_ICONERROR);
        EXPECT_EQ(dialogs.shown.back().caption, "Dormivo2009");
        EXPECT_EQ(form.Task().TargetTime(), target);
        EXPECT_EQ(tray.balloons.size(), balloons);
    }
    // This reaches 1050 ms, when the 21st tick of the first Start is due. A timer restarted at
    // 1020 would not tick before 1070, and the count would still be 20.
    timers.Advance(30);
    EXPECT_EQ(timers.Fired(), 21);  // the timer was not restarted
}

// The task timer must keep working while a message box blocks the code that opened it.
TEST_F(TaskTest, TaskComesDueWhileAModalBoxIsOpen) {
    UseCountMode("2", 2);
    form.BStart.Click();
    // Runs from inside the box. Three seconds cover both the due time of the two-second task and
    // the tick that winds it down, hence the stopped timer after the click.
    dialogs.whileOpen = [&](const auto&) { timers.Advance(3000); };
    form.CBHour.SetText("");
    form.Rtiming.SetChecked(true);
    form.BStart.Click();  // refused: the message box stays open for three seconds
    EXPECT_TRUE(ShutdownRequested());
    EXPECT_FALSE(form.TimerTime.Enabled());
}

// Log off too: nobody may be there to close an error box.
TEST_F(TaskTest, RefusedScheduledActionShowsWhyInTheTrayAndTheTaskWindsDown) {
    // The trailing ".\r\n" is there on purpose: the balloon must show the reason without the full
    // stop and line break.
    power.failure = os::PowerFailure{5, "logind did not carry out PowerOff: Access denied.\r\n"};
    for (const ActionRadio& c : kActionRadios) {
        power.calls.clear();
        tray.balloons.clear();
        (form.*c.radio).SetChecked(true);
        UseCountMode("1", 2);
        form.BStart.Click();
        // One second is under the warning limit, so the balloons are just the start at index 0 and
        // the failure at index 1.
        timers.Advance(1000);
        EXPECT_THAT(power.calls, ElementsAre(c.call));
        ASSERT_EQ(tray.balloons.size(), 2u) << c.call;
        EXPECT_EQ(tray.balloons[1],
                  (Balloon{"Dormivo - 执行失败：",
                           (form.*c.radio).Caption() +
                               "：logind did not carry out PowerOff: Access denied",
                           10000, gui::TBalloonFlags::bfError}))
            << c.call;
        EXPECT_THAT(dialogs.shown, IsEmpty());
        // The next tick still winds the task down; the action is not repeated.
        timers.Advance(1000);
        EXPECT_FALSE(form.TimerTime.Enabled());
        EXPECT_THAT(power.calls, ElementsAre(c.call));
    }
    // Nobody may be there to answer.
    EXPECT_THAT(power.prompting, Not(Contains(os::Prompting::MayPrompt)));
}

TEST_F(TaskTest, FailureBalloonTextIsCutToWhatTheTrayCanShow) {
    power.failure = os::PowerFailure{31, std::string(400, 'x')};
    UseCountMode("1", 2);
    form.BStart.Click();
    timers.Advance(1000);
    ASSERT_EQ(tray.balloons.size(), 2u);
    // "关机：" then the reason, 255 bytes in all.
    EXPECT_EQ(tray.balloons[1].text, "关机：" + std::string(255 - 9, 'x'));
}

// The second round presses Stop with no task left. It expects the same balloon, hint and marks, so
// Stop may not return early when idle.
TEST_F(TaskTest, StopAppliesEveryEffectRunningOrNot) {
    for (bool running : {true, false}) {
        if (running) {
            UseCountMode("5", 0);
            form.BStart.Click();
        }
        tray.balloons.clear();
        form.BStop.Click();
        EXPECT_EQ(form.Task().TargetTime(), 0);
        EXPECT_FALSE(form.NStart.Checked());
        EXPECT_TRUE(form.NStop.Checked());
        EXPECT_FALSE(form.TimerTime.Enabled());
        EXPECT_EQ(Status(), IdleBanner);
        EXPECT_THAT(tray.balloons, ElementsAre(kStopBalloon));
        EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(停止)");
    }
    // Twice the five minutes of the stopped task, so a target that had survived Stop would show up
    // as a call.
    timers.Advance(10 * 60 * 1000);
    EXPECT_THAT(power.calls, IsEmpty());
}

// A second Start takes over completely, including the tick's phase, and shows its own balloon.
TEST_F(TaskTest, SecondStartReplacesTheTargetAndRestartsTheTimer) {
    UseCountMode("10", 0);
    form.BStart.Click();
    timers.Advance(70);  // one tick at 50
    UseTimingMode("23", "30");
    form.NStart.Click();  // the tray's Start
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 23, 30, 0, 0}));
    EXPECT_THAT(tray.balloons, ElementsAre(kCountStart, kTimingStart));
    // The second Start came at 70 ms, so its first tick is due at 120. The old timer would have
    // ticked at 100 and made the count 2 too early.
    timers.Advance(49);
    EXPECT_EQ(timers.Fired(), 1);
    timers.Advance(1);
    EXPECT_EQ(timers.Fired(), 2);
}

// A time already past when Start is pressed stays pending and is not moved to the next day; the
// user sees the distance grow.
TEST_F(TaskTest, PastTargetNeverComesDueAndCountsUp) {
    UseTimingMode("20", "58");
    form.BStart.Click();
    timers.Advance(50);
    // It is 21:58:30.070, one hour and 30 s after the target. Minutes and seconds are each the
    // whole distance, not remainders: 60 minutes and 3630 seconds describe the same span.
    EXPECT_EQ(Status(), "还有: 0 天 - 60 分 - 3630 秒");
    timers.Advance(60000);
    EXPECT_EQ(Status(), "还有: 0 天 - 61 分 - 3690 秒");
    EXPECT_THAT(power.calls, IsEmpty());
    EXPECT_TRUE(form.TimerTime.Enabled());
}

// Without an action the due second passes and the target is kept, so the timer runs on and the
// line counts away from it. The last tick, at 2950 ms, is 1.95 s past the target and shows 1.
TEST_F(TaskTest, NoActionSelectedAtTheDueSecondLeavesTheTaskRunning) {
    form.RShutdown.SetChecked(false);
    UseCountMode("1", 2);
    form.BStart.Click();
    timers.Advance(2990);
    EXPECT_THAT(power.calls, IsEmpty());
    EXPECT_NE(form.Task().TargetTime(), 0);
    EXPECT_EQ(Status(), "还有: 0 天 - 0 分 - 1 秒");
}

// The radio is read when the task comes due, not when Start is pressed.
TEST_F(TaskTest, ActionChosenWhileRunningIsTheOneCarriedOut) {
    UseCountMode("1", 2);
    form.BStart.Click();
    form.RLock.SetChecked(true);
    timers.Advance(1000);
    EXPECT_THAT(power.calls, ElementsAre("Lock"));
}

// The back end is told of the coming action shortly before it is asked to carry it out, and again
// if the choice changes.
TEST_F(TaskTest, TheBackEndHearsOfTheActionOnceAboutTwoSecondsAhead) {
    UseCountMode("5", 2);
    form.BStart.Click();
    // With 2.5 s left nothing may be announced yet; a second later, with 1.5 s left, the
    // announcement must be there but not the action.
    timers.Advance(2500);
    EXPECT_THAT(power.prepared, IsEmpty());
    timers.Advance(1000);
    EXPECT_THAT(power.prepared, ElementsAre("Shutdown"));
    EXPECT_THAT(power.calls, IsEmpty());
    // A change of action is announced too; the due second carries out the last.
    form.RLock.SetChecked(true);
    timers.Advance(2000);
    EXPECT_THAT(power.prepared, ElementsAre("Shutdown", "Lock"));
    EXPECT_THAT(power.calls, ElementsAre("Lock"));

    // A new task is announced afresh, even with the same action.
    form.BStart.Click();
    timers.Advance(5000);
    EXPECT_THAT(power.prepared, ElementsAre("Shutdown", "Lock", "Lock"));
    EXPECT_THAT(power.calls, ElementsAre("Lock", "Lock"));
}

// Picking from a list moves a running task at once, without Start and without a new start balloon.
// The field that was picked decides how the target is computed, not the mode chosen before Start.
TEST_F(TaskTest, FieldChangesMoveOnlyARunningTask) {
    form.CBUnit.SetItemIndex(0);
    form.CBCount.UserSelectedItem(4);
    form.CBHour.UserSelectedItem(23);
    EXPECT_EQ(form.Task().TargetTime(), 0);  // idle: nothing moves

    UseTimingMode("23", "0");
    form.BStart.Click();
    // Moves the clock alone, so that a target computed from now can be told apart from one
    // computed from the time of Start.
    clock.AdvanceMs(60000);
    // The count list begins at 1, so index 14 is "15"; the hour and minute lists begin at 0, so
    // there index and value agree.
    form.CBCount.UserSelectedItem(14);  // a count pick moves it to 15 minutes from now
    EXPECT_EQ(form.Task().TargetTime(), IncMinute(Now(clock), 15));
    EXPECT_EQ(tray.balloons.size(), 1u);

    form.CBMinute.UserSelectedItem(45);  // a timing pick: the picker's day, second 0
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 23, 45, 0, 0}));
    form.DateTimePicker1.UserChangedDate(EncodeDate(2009, 12, 24));
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 24, 23, 45, 0, 0}));

    form.CBMinute.SetText("");  // an incomplete field leaves the target
    form.CBHour.UserSelectedItem(5);
    form.CBUnit.SetItemIndex(-1);
    form.CBUnit.SetText("x");
    form.CBCount.UserSelectedItem(8);  // no unit selected: the target stays
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 24, 23, 45, 0, 0}));
    EXPECT_TRUE(form.NStart.Checked());
}

// Typed digits count only after 1500 ms without a change. Otherwise the "1" of "10" would make a
// one-second task that fires before the second digit arrives.
TEST_F(TaskTest, TypedCountMovesTheTaskOnlyWhenTypingPauses) {
    UseCountMode("50", 2);
    form.BStart.Click();
    const TDateTime started = form.Task().TargetTime();
    timers.Advance(5000);

    form.CBCount.UserChangedText("1");  // on the way to "10"
    timers.Advance(500);
    form.CBCount.UserChangedText("10");
    // The pause is measured from the last keystroke: 2000 ms after the "1" would already be too
    // long, yet 1499 ms after the "10" nothing has moved.
    timers.Advance(1499);
    EXPECT_EQ(form.Task().TargetTime(), started);  // the "1" never counted
    timers.Advance(1);
    EXPECT_EQ(form.Task().TargetTime(), IncSecond(Now(clock), 10));
    EXPECT_FALSE(form.TimerTyping.Enabled());

    timers.Advance(9950);
    EXPECT_EQ(ShutdownCount(), 0);
    timers.Advance(50);
    EXPECT_EQ(ShutdownCount(), 1);
    // Goes beyond the 50 s of the first Start as well, so neither the old nor the new target may
    // fire again.
    timers.Advance(60000);
    EXPECT_EQ(ShutdownCount(), 1);
    EXPECT_EQ(tray.balloons.size(), 1u);
}

// A typed hour takes effect by Enter, by leaving the field or by a pause, whichever comes first,
// and each way also ends the wait.
TEST_F(TaskTest, TypedTimeMovesTheTaskWhenCommitted) {
    const TDateTime at23 = EncodeDateTime({2009, 12, 13, 23, 0, 0, 0});
    struct Case {
        const char* commit;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Enter",
         [&] {
             char32_t key = U'\r';
             EXPECT_FALSE(form.CBHour.KeyPress(key));  // taken, not typed
         }},
        {"focus leaves", [&] { form.BStart.SetFocus(); }},
        {"typing pauses", [&] { timers.Advance(1500); }},
    };
    form.Show();
    for (const Case& c : cases) {
        UseTimingMode("22", "0");
        form.BStart.Click();
        form.CBHour.SetFocus();
        form.CBHour.UserChangedText("2");
        form.CBHour.UserChangedText("23");
        // Still inside the 1500 ms, so the target must be the old one; the "2" typed on the way
        // would have meant 02:00.
        timers.Advance(1000);
        EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 0, 0, 0}))
            << c.commit;
        c.run();
        EXPECT_EQ(form.Task().TargetTime(), at23) << c.commit;
        EXPECT_FALSE(form.TimerTyping.Enabled()) << c.commit;
        // Ends the moved task so that the next case starts from an idle form.
        form.BStop.Click();
    }
    EXPECT_THAT(dialogs.shown, IsEmpty());
}

// A typing wait belongs to a running task: it never begins while idle, and both Start and Stop end
// it.
TEST_F(TaskTest, TypingWhileIdleOrAfterStopMovesNothing) {
    form.Rtimecount.SetChecked(true);
    form.CBUnit.SetItemIndex(2);
    form.CBCount.UserChangedText("7");
    EXPECT_FALSE(form.TimerTyping.Enabled());

    form.BStart.Click();  // 7 seconds
    const TDateTime target = form.Task().TargetTime();
    form.CBCount.UserChangedText("70");
    form.BStart.Click();  // Start reads the field itself; nothing waits any more
    EXPECT_FALSE(form.TimerTyping.Enabled());
    // No time has passed since the first Start, so 70 s instead of 7 s puts the target exactly 63
    // s later.
    EXPECT_EQ(form.Task().TargetTime(), IncSecond(target, 63));

    form.CBCount.UserChangedText("5");
    form.BStop.Click();
    // Longer than the typing pause, so a wait left over from the "5" would have shown by now.
    timers.Advance(2000);
    EXPECT_EQ(form.Task().TargetTime(), 0);
    EXPECT_THAT(power.calls, IsEmpty());
}

// Leaving the field validates it, reports once and empties it, while the task keeps its 22:00
// target.
TEST_F(TaskTest, TypedHourOutOfRangeIsAnsweredOnceAndMovesNothing) {
    form.Show();
    UseTimingMode("22", "0");
    form.BStart.Click();
    form.CBHour.SetFocus();
    form.CBHour.UserChangedText("24");
    form.BStart.SetFocus();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "请填写正确的时间!");
    EXPECT_EQ(form.CBHour.Text(), "");
    // Twice the typing pause: the wait begun by the "24" must not bring the same box up again.
    timers.Advance(3000);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 0, 0, 0}));
}

TEST_F(TaskTest, MissedTargetSecondRunsLateWithinAMinuteElseEndsWithANotice) {
    // Each case starts at 21:59:59.920, on a tick, with the task due at 22:00.
    struct Case {
        const char* across;
        std::function<void()> run;
        const char* ranAt;  // nullptr: ended with the notice
    };
    // The second of the target ends at 22:00:01.000, and the action may still run up to 60 s after
    // that. From 21:59:59.920 a stall of 61080 ms ends at exactly 22:01:01.000 and still runs; one
    // more millisecond is too late. Setting the clock forward is judged like a stall.
    const Case cases[] = {
        {"stalled 2 s", [&] { timers.Stall(2000); }, "22:00:01"},
        {"stalled 3.5 s", [&] { timers.Stall(3500); }, "22:00:03"},
        {"clock +60 s", [&] { timers.StepClock(60000), timers.Advance(50); }, "22:00:59"},
        {"stalled to 60 s after the second", [&] { timers.Stall(61080); }, "22:01:01"},
        {"stalled 1 ms longer", [&] { timers.Stall(61081); }, nullptr},
        {"slept 8 h", [&] { timers.Stall(8 * 3600 * 1000); }, nullptr},
        {"clock +1 h", [&] { timers.StepClock(3600 * 1000), timers.Advance(50); }, nullptr},
    };
    for (const Case& c : cases) {
        // Earlier rounds moved the clock by up to hours, so each one is put back to the same
        // start.
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        power.calls.clear();
        tray.balloons.clear();
        UseTimingMode("22", "0");
        form.BStart.Click();
        // From 21:58:30.020 this leads to 21:59:59.920, the last tick but one before the target.
        timers.Advance(89900);
        ASSERT_EQ(ClockText(), "2009-12-13 21:59:59") << c.across;
        c.run();
        if (c.ranAt) {
            EXPECT_EQ(ShutdownCount(), 1) << c.across;
            EXPECT_EQ(ClockText().substr(11), c.ranAt) << c.across;
            EXPECT_EQ(form.Task().TargetTime(), 0) << c.across;
            // A late action ends like a punctual one, by a further tick that leaves the start
            // hint. A missed one, below, has stopped everything within the same tick and shows the
            // stop hint.
            timers.Advance(50);
            EXPECT_EQ(Status(), IdleBanner);
            EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
        } else {
            EXPECT_THAT(power.calls, IsEmpty()) << c.across;
            EXPECT_EQ(tray.balloons.back(), kMissedNotice) << c.across;
            EXPECT_EQ(form.Task().TargetTime(), 0);
            EXPECT_EQ(Status(), IdleBanner);
            EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(停止)");
            EXPECT_FALSE(form.NStart.Checked());
            EXPECT_TRUE(form.NStop.Checked());
        }
        EXPECT_FALSE(form.TimerTime.Enabled()) << c.across;
        timers.Advance(120000);
        EXPECT_LE(ShutdownCount(), 1);
    }
}

// The target is a clock time, so setting the clock back lengthens the wait, and passing the same
// time twice must not run the action twice.
TEST_F(TaskTest, BackwardClockStepOnlyPostponesTheTask) {
    UseTimingMode("22", "0");
    form.BStart.Click();
    timers.Advance(89900);
    // Back to 21:59:29.920; the 29 s that follow end at 21:59:58.920, still short of the target.
    timers.StepClock(-30000);
    timers.Advance(29000);
    EXPECT_THAT(power.calls, IsEmpty());
    ASSERT_TRUE(timers.AdvanceUntil([&] { return ShutdownRequested(); }, 2000, 50));
    EXPECT_EQ(ClockText().substr(11), "22:00:00");
    // Sends the clock back before 22:00 after the action, so the following ten seconds cross the
    // target again.
    timers.StepClock(-5000);
    timers.Advance(10000);
    EXPECT_EQ(ShutdownCount(), 1);
}

// Lock and monitor off get no warning; the other actions are announced when 60 s are left.
TEST_F(TaskTest, SessionEndingActionsAreAnnouncedAMinuteAhead) {
    struct Case {
        gui::TRadioButton TFmain::*radio;
        const char* announced;  // nullptr: no warning
        const char* call;
    };
    const Case cases[] = {
        {&TFmain::RShutdown, "关机", "Shutdown"},
        {&TFmain::RReboot, "重启", "Reboot"},
        {&TFmain::Rhibernation, "休眠", "Hibernate"},
        {&TFmain::RLogoff, "注销", "LogOff(force)"},
        {&TFmain::RSleep, "睡眠", "Sleep"},
        {&TFmain::RLock, nullptr, "Lock"},
        {&TFmain::RCloseMonitor, nullptr, "MonitorOff"},
    };
    for (const Case& c : cases) {
        tray.balloons.clear();
        (form.*c.radio).SetChecked(true);
        UseCountMode("2", 0);  // two minutes
        form.BStart.Click();
        // The limit is inclusive: 60.05 s at this tick is too early, and exactly 60 s at the next
        // one brings the balloon.
        timers.Advance(59950);  // 60.05 s left: not yet within the minute
        EXPECT_EQ(tray.balloons.size(), 1u);
        timers.Advance(50);  // 60 s left
        if (c.announced)
            EXPECT_THAT(tray.balloons, ElementsAre(kCountStart, Warning(c.announced)));
        else
            EXPECT_THAT(tray.balloons, ElementsAre(kCountStart));
        EXPECT_THAT(power.calls, IsEmpty());
        timers.Advance(60000);  // the action, once, not delayed
        timers.Advance(1000);
        EXPECT_EQ(std::count(power.calls.begin(), power.calls.end(), c.call), 1) << c.call;
        EXPECT_EQ(tray.balloons.size(), c.announced ? 2u : 1u);
        power.calls.clear();
    }
}

// The warning comes from crossing the one-minute mark. A target set with a minute or less to go
// never crosses it, and each new target is judged afresh.
TEST_F(TaskTest, WarningOnlyWhenMoreThanAMinuteWasLeftAtTheLastTarget) {
    UseCountMode("60", 2);  // exactly a minute: no warning
    form.BStart.Click();
    timers.Advance(30000);
    EXPECT_EQ(tray.balloons.size(), 1u);

    form.CBUnit.UserSelectedItem(0);  // now 60 minutes
    // Leaves 60.05 s of the 60 minutes, one tick before a warning, and then the target is moved
    // away.
    timers.Advance(59 * 60 * 1000 - 50);
    EXPECT_EQ(tray.balloons.size(), 1u);
    form.CBCount.UserSelectedItem(1);  // 2 minutes from now
    // Leaves 59.95 s of the new two minutes, so the mark was crossed once and there is a single
    // warning.
    timers.Advance(60050);
    EXPECT_THAT(tray.balloons, ElementsAre(kCountStart, Warning("关机")));

    form.BStop.Click();
    tray.balloons.clear();
    form.RShutdown.SetChecked(false);
    form.RLock.SetChecked(true);  // lock at the minute, shutdown by the target: no warning
    form.BStart.Click();
    timers.Advance(61000);
    // The mark was passed a second ago with Lock selected. Choosing shutdown now does not bring
    // the warning after the fact, though the shutdown itself runs.
    form.RShutdown.SetChecked(true);
    timers.Advance(59000);
    EXPECT_THAT(tray.balloons, ElementsAre(kCountStart));
    EXPECT_EQ(ShutdownCount(), 1);
}

// A pending warning offers a snooze, as its balloon's second button and as
// the tray menu's item: the target moves 10 minutes (the timing fields show
// it), the old second passes without action, the warning comes again.
TEST_F(TaskTest, ASnoozeMovesTheTargetTenMinutesAndWarnsAgain) {
    UseTimingMode("22", "0");
    form.BStart.Click();
    // A snooze is accepted only while a warning is pending, so this press must leave the target
    // alone.
    form.TrayIcon1.BalloonButton(static_cast<int>(WarningButton::Snooze));  // no warning yet
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 0, 0, 0}));
    EXPECT_FALSE(form.NNSnooze.Visible());

    timers.Advance(30000);  // 21:59:00, the warning
    ASSERT_THAT(tray.balloons, ElementsAre(kTimingStart, Warning("关机")));
    EXPECT_THAT(form.TrayIcon1.BalloonButtons(), ElementsAre("打开", "推迟 10 分钟"));
    EXPECT_TRUE(form.NNSnooze.Visible());
    form.TrayIcon1.BalloonButton(static_cast<int>(WarningButton::Snooze));
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 10, 0, 0}));
    EXPECT_EQ(form.CBHour.Text(), "22");
    EXPECT_EQ(form.CBMinute.Text(), "10");
    EXPECT_FALSE(form.NNSnooze.Visible());
    // The snoozed task is announced like a newly started one, and that balloon carries no buttons
    // because the warning is settled.
    EXPECT_EQ(tray.balloons.back(), kTimingStart);
    EXPECT_THAT(form.TrayIcon1.BalloonButtons(), IsEmpty());

    // Now 22:01:00.020; the old target would have run a minute ago.
    timers.Advance(2 * 60 * 1000);  // past 22:00
    EXPECT_FALSE(ShutdownRequested());
    ASSERT_TRUE(timers.AdvanceUntil([&] { return ShutdownRequested(); }, 10 * 60 * 1000, 1000));
    EXPECT_EQ(ClockText().substr(11), "22:10:00");
    EXPECT_THAT(tray.balloons,
                ElementsAre(kTimingStart, Warning("关机"), kTimingStart, Warning("关机")));
    EXPECT_FALSE(form.NNSnooze.Visible());
    EXPECT_EQ(ShutdownCount(), 1);
}

// For a countdown the snooze adds 10 minutes to the existing target, not to the current time, and
// leaves the count as typed.
TEST_F(TaskTest, TheTrayMenusSnoozeMovesACountTaskAndGoesWithTheWarning) {
    UseCountMode("2", 0);  // 2 minutes
    form.BStart.Click();
    const TDateTime target = form.Task().TargetTime();
    // 59 s are left, just inside the last minute, so the warning and its menu item are there.
    timers.Advance(61000);
    ASSERT_TRUE(form.NNSnooze.Visible());
    form.NNSnooze.Click();
    EXPECT_EQ(form.Task().TargetTime(), IncMinute(target, 10));
    EXPECT_EQ(form.CBCount.Text(), "2");  // a count keeps its fields
    EXPECT_EQ(tray.balloons.back(), kCountStart);
    timers.Advance(10 * 60 * 1000);        // the new target less 59 s
    EXPECT_TRUE(form.NNSnooze.Visible());  // warned again
    // Closed to the tray now, the hiding balloon offers none of the warning's buttons.
    EXPECT_TRUE(form.SysCommand(gui::kScClose));
    EXPECT_EQ(tray.balloons.back().title, "Dormivo仍在运行：");
    EXPECT_THAT(form.TrayIcon1.BalloonButtons(), IsEmpty());
    form.BStop.Click();
    EXPECT_FALSE(form.NNSnooze.Visible());
}

// The click opens the window even with no task or warning, so it does not depend on the state of
// the task.
TEST_F(TaskTest, ClickingTheBalloonShowsTheWindow) {
    form.Hide();
    form.TrayIcon1.BalloonClick();
    EXPECT_TRUE(form.Visible());
}

// A count of 0 is due at once: started just before a second ends, its first
// tick comes in the next second, and it acts there, late, not taken for a
// time already past.
TEST_F(TaskTest, CountOfZeroActsAtTheFirstTickAlsoAfterItsSecondEnded) {
    // The first tick comes 50 ms after Start. From .900 it is at .950, in the same second; from
    // .960 and .999 it falls at .010 and .049 of the next one.
    for (const int millisecond : {900, 960, 999}) {
        SCOPED_TRACE(millisecond);
        power.calls.clear();
        clock.Set(2009, 12, 13, 21, 58, 30, millisecond);
        UseCountMode("0", 2);
        form.BStart.Click();
        timers.Advance(1990);
        EXPECT_EQ(ShutdownCount(), 1);
        EXPECT_EQ(form.Task().TargetTime(), 0);
        EXPECT_THAT(tray.balloons, Not(Contains(kMissedNotice)));
    }
}

// The machine sleeps in the target second and wakes hours later: the task
// is over, nothing fires again, and the status line says it was carried
// out, whether the system answered at once (Windows answers on waking) or
// later (logind). A refusal leaves the idle banner and its balloon; Start
// and Stop clear the word.
TEST_F(TaskTest, ASleepTaskIsCarriedOutOnceAndSaysSoAfterTheMachineWakes) {
    const std::string done = "Dormivo : 已执行睡眠任务.";
    form.RSleep.SetChecked(true);
    for (const bool answerLater : {false, true}) {
        SCOPED_TRACE(answerLater ? "answered later" : "answered at once");
        power.calls.clear();
        power.answerLater = answerLater;
        UseCountMode("5", 2);
        form.BStart.Click();
        timers.Advance(5000);
        ASSERT_THAT(power.calls, ElementsAre("Sleep"));
        // The sleep falls between the action and its wind-down tick. The target is already 0, so
        // that tick must not take the two hours for a missed task.
        timers.Stall(2 * 3600 * 1000);  // asleep: the loop stood still, the clock went on
        timers.Advance(50);
        if (answerLater) {
            // Until the back end answers, the outcome is unknown and the idle banner stands. In
            // this second round it also shows that Start removed the message of the first.
            EXPECT_EQ(Status(), IdleBanner);
            power.Answer();
        }
        EXPECT_EQ(Status(), done);
        // A second jump, after the wind-down, checks that nothing is left to fire or to be
        // reported as missed.
        timers.StepClock(2 * 3600 * 1000);  // the clock set on waking
        timers.Advance(10 * 60 * 1000);
        EXPECT_THAT(power.calls, ElementsAre("Sleep"));
        EXPECT_EQ(Status(), done);
        EXPECT_THAT(tray.balloons, Not(Contains(kMissedNotice)));
        EXPECT_FALSE(form.TimerTime.Enabled());
        EXPECT_TRUE(form.NStop.Checked());
    }
    form.BStop.Click();
    EXPECT_EQ(Status(), IdleBanner);

    power.answerLater = false;
    power.failure = os::PowerFailure{50, "The request is not supported.\r\n"};
    UseCountMode("1", 2);
    form.BStart.Click();
    // Covers the refused action after one second and the wind-down tick after it, which must not
    // write the success message.
    timers.Advance(2000);
    EXPECT_EQ(Status(), IdleBanner);
    EXPECT_EQ(tray.balloons.back().text, "睡眠：The request is not supported");
}

// Only sleep, the action the machine comes back from to this program, says
// so; the others wind down to the idle banner as before.
TEST_F(TaskTest, OnlyASleepTaskLeavesWordThatItWasCarriedOut) {
    for (const ActionRadio& c : kActionRadios) {
        (form.*c.radio).SetChecked(true);
        UseCountMode("1", 2);
        form.BStart.Click();
        timers.Advance(2000);
        // The call is a C string, so it is compared through std::string to match its content and
        // not its address. Both sides are true for Sleep and false for the rest.
        EXPECT_EQ(Status() != IdleBanner, c.call == std::string("Sleep")) << c.call;
    }
}

}  // namespace
}  // namespace dormivo
