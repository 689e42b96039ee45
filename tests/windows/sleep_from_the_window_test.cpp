// Sleep chosen in the main window reaches SetSuspendState through the
// Windows back end, on recorded calls: the radio (or its menu twin) at the
// task's target second, and the one-key command after its Yes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/os/windows/win32_power_system.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "windows/recording_power_api.h"

namespace dormivo {
namespace {

// Follows a click in the real main window down to the recorded SetSuspendState line, with clock,
// dialogs and timers faked around it. The member order matters: app takes dialogs, power takes
// api, form takes app, clock and power, and timers takes clock, so each is built after what it
// needs. The constructor sets the clock before the date picker takes its date from it, then
// attaches the form's timer, which the tests drive with Advance.
class SleepFromTheWindowTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerApi api;
    os::Win32PowerSystem power{api, [] { return os::Handle{0xA11}; },
                               [] { return os::Handle{0xF00}; }};
    TFmain form{app, clock, power};
    test::FakeTimers timers{clock};

    SleepFromTheWindowTest() {
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        form.DateTimePicker1.SetDate(Now(clock));
        timers.Attach(form.TimerTime);
    }
    // Matches the whole line, so a suspend with any argument set would not be counted.
    long Suspends() const {
        return std::count(api.calls.begin(), api.calls.end(), "SetSuspendState(0, 0, 0)");
    }
};

TEST_F(SleepFromTheWindowTest, TheRadioAndItsMenuTwinSleepAtTheTargetSecondOnce) {
    // The null entry stands for the radio itself; the second round goes through the menu item.
    for (gui::TMenuItem* twin : {static_cast<gui::TMenuItem*>(nullptr), &form.NNSleep}) {
        api.calls.clear();
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        // Moves the choice away from sleep first, so that RSleep being checked below comes from
        // this round's click and not from the round before.
        form.RShutdown.Click();
        if (twin)
            twin->Click();
        else
            form.RSleep.Click();
        ASSERT_TRUE(form.RSleep.Checked());
        form.Rtimecount.Click();
        form.CBCount.SetText("2");
        form.CBUnit.SetItemIndex(2);  // seconds
        form.BStart.Click();
        // 1900 ms is short of the two seconds asked for, and 200 ms more makes 2100, just past
        // them.
        timers.Advance(1900);
        EXPECT_EQ(Suspends(), 0);
        timers.Advance(200);
        EXPECT_EQ(Suspends(), 1);
        EXPECT_EQ(api.calls.front(), "SleepAvailable()");
        // Another minute of ticks must not run the finished task again.
        timers.Advance(60000);
        EXPECT_EQ(Suspends(), 1);
        EXPECT_EQ(form.TntStatusBar1.SimpleText(), "Dormivo : 已执行睡眠任务.");
    }
}

TEST_F(SleepFromTheWindowTest, TheOneKeyItemSleepsAfterYesAndShowsARefusal) {
    // One answer for each question in turn: No for the first click, Yes for the second.
    dialogs.answers = {gui::IDNO, gui::IDYES};
    form.NSleepKey.Click();
    EXPECT_EQ(Suspends(), 0);
    form.NNSleepKey.Click();
    EXPECT_EQ(Suspends(), 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "您确认要[睡眠]吗？");

    api.sleepAvailable = false;
    api.systemText = "The request is not supported.\r\n";
    dialogs.answers = {gui::IDYES};
    form.NSleepKey.Click();
    EXPECT_EQ(Suspends(), 1);
    ASSERT_EQ(dialogs.shown.size(), 4u);
    // The fourth dialog, after three questions. lastError is still 0 here, so the 50 is the back
    // end's own code for a machine that cannot sleep.
    EXPECT_EQ(dialogs.shown[3].text, "System Error.  Code: 50.\r\nThe request is not supported.");
}

}  // namespace
}  // namespace dormivo
