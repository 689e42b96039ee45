// Hiding to the tray and coming back, and the tooltip that follows the task.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "support/recording_power_system.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using Balloon = test::RecordingTrayPeer::Balloon;

const Balloon kHidden{"Dormivo仍在运行：", "Dormivo将继续运行以便执行您的关机任务!", 500,
                      gui::TBalloonFlags::bfInfo};

class TrayPresenceTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerSystem power;
    TFmain form{app, clock, power};
    test::RecordingTrayPeer tray{form.TrayIcon1};
    test::FakeTimers timers{clock};

    void SetUp() override {
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        timers.Attach(form.TimerTime);
        form.Show();
    }
};

TEST_F(TrayPresenceTest, MinimizeAndCloseHideWithTheBalloonEveryTime) {
    for (std::uintptr_t command : {gui::kScMinimize, gui::kScClose, gui::kScMinimize}) {
        EXPECT_TRUE(form.SysCommand(command));
        EXPECT_FALSE(form.Showing());
        form.TrayIcon1.Click();
        EXPECT_TRUE(form.Showing());
    }
    EXPECT_THAT(tray.balloons, ElementsAre(kHidden, kHidden, kHidden));
    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(form.TrayIcon1.Visible());
}

TEST_F(TrayPresenceTest, OtherCommandsTakeTheDefaultPath) {
    // The whole value counts: low bits make it another command.
    for (std::uintptr_t command : {gui::kScMinimize | 2, gui::kScClose | 1, std::uintptr_t{0xF170},
                                   std::uintptr_t{0xF120}}) {
        EXPECT_FALSE(form.SysCommand(command)) << std::hex << command;
        EXPECT_TRUE(form.Showing());
    }
    EXPECT_TRUE(tray.balloons.empty());
}

TEST_F(TrayPresenceTest, TrayClickDoubleClickAndOpenShowTheWindow) {
    for (auto show :
         {+[](TFmain& f) { f.TrayIcon1.Click(); }, +[](TFmain& f) { f.TrayIcon1.DblClick(); },
          +[](TFmain& f) { f.NNShowWindow.Click(); }}) {
        form.SysCommand(gui::kScClose);
        show(form);
        EXPECT_TRUE(form.Showing());
        show(form);  // already shown: it only comes to the front
        EXPECT_TRUE(form.Showing());
    }
}

// Started with "-s" the window is hidden and minimized. A plain click on the
// icon (and "打开" with no warning) keeps that state: it first comes up
// minimized. The warning's "打开", a click on the balloon and the tray's
// "打开" while the warning stands show it normal, so it can be seen.
TEST_F(TrayPresenceTest, TheWarningsOpenShowsTheWindowNormalAfterAStartToTheTray) {
    struct Case {
        const char* how;
        bool warned;
        void (*open)(TFmain&);
        bool normal;
    };
    const Case cases[] = {
        {"tray click", false, [](TFmain& f) { f.TrayIcon1.Click(); }, false},
        {"tray click after a warning", true, [](TFmain& f) { f.TrayIcon1.Click(); }, false},
        {"tray's 打开", false, [](TFmain& f) { f.NNShowWindow.Click(); }, false},
        {"tray's 打开 after a warning", true, [](TFmain& f) { f.NNShowWindow.Click(); }, true},
        {"warning's 打开", true,
         [](TFmain& f) { f.TrayIcon1.BalloonButton(static_cast<int>(WarningButton::Open)); }, true},
        {"balloon click", true, [](TFmain& f) { f.TrayIcon1.BalloonClick(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        form.BStop.Click();
        form.Hide();
        form.SetWindowState(gui::TWindowState::wsMinimized);  // as "-s" leaves it
        if (c.warned) {
            form.Rtimecount.SetChecked(true);
            form.CBCount.SetText("2");
            form.CBUnit.SetItemIndex(0);
            form.BStart.Click();
            timers.Advance(61'000);
            ASSERT_TRUE(form.Task().SnoozePending()) << "the warning stands";
        }
        c.open(form);
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.WindowState(),
                  c.normal ? gui::TWindowState::wsNormal : gui::TWindowState::wsMinimized);
        EXPECT_EQ(form.OnScreen(), c.normal);
    }
}

TEST_F(TrayPresenceTest, ATaskGoesOnWhileHidden) {
    form.Rtimecount.SetChecked(true);
    form.CBCount.SetText("2");
    form.CBUnit.SetItemIndex(2);
    form.BStart.Click();
    form.SysCommand(gui::kScClose);
    timers.Advance(2000);
    EXPECT_THAT(power.calls, ::testing::Contains("Shutdown"));
}

TEST_F(TrayPresenceTest, TooltipFollowsTheMarksWhenThePointerMoves) {
    form.TrayIcon1.MouseMove(1, 1);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo");  // no mark yet: unchanged

    form.Rtimecount.SetChecked(true);
    form.CBCount.SetText("1");
    form.CBUnit.SetItemIndex(2);
    form.RLock.SetChecked(true);
    form.BStart.Click();
    timers.Advance(1100);  // due, then wound down: NStop marked, hint still "started"
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
    form.TrayIcon1.MouseMove(3, 4);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(停止)");

    form.BStart.Click();
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
    form.CBCount.SetText("");
    form.BStart.Click();  // refused: both marks cleared
    form.TrayIcon1.MouseMove(0, 0);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");
}

}  // namespace
}  // namespace dormivo
