// The one-key commands: their questions, Yes and No, the confirmation
// switch, the log off's Force rule, and the scheduled task left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window_fixture.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHibernate =
    "ShellExecute(0x0, open, rundll32.exe, powrprof.dll,SetSuspendState, \"\", 1)";
constexpr const char* kMonitorOff = "SendMessage(0x0, 0x112, 0xF170, 2)";

struct Command {
    gui::TMenuItem TFmain::*mainItem;
    gui::TMenuItem TFmain::*trayItem;
    const char* question;
    const char* caption;
    const char* askedCall;    // after Yes to the question
    const char* unaskedCall;  // with the confirmation switch off
};
const Command kCommands[] = {
    {&TFmain::NShutdownKey, &TFmain::NNShutdownkey, "您确认要[关机]吗？", "确认",
     "ExitWindowsEx(13, 0)", "ExitWindowsEx(13, 0)"},
    {&TFmain::NReBootKey, &TFmain::NNRebootKey, "您确认要[重启]吗？", "确认", "ExitWindowsEx(6, 0)",
     "ExitWindowsEx(6, 0)"},
    {&TFmain::NLogOffKey, &TFmain::NNLogoffKey, "您确认要[注销]吗？", "确认", "ExitWindowsEx(4, 0)",
     "ExitWindowsEx(0, 0)"},
    {&TFmain::NHibernationKey, &TFmain::NNHibernationKey, "您确认要[休眠]吗？", "确认", kHibernate,
     kHibernate},
    {&TFmain::NLockKey, &TFmain::NNLockKey, "您确认要[锁定/切换用户]吗？", "确认",
     "LockWorkStation()", "LockWorkStation()"},
    {&TFmain::NCloseMonitorkey, &TFmain::NNCloseMonitorKey, "您确定要[关闭显示器]吗？", "确定",
     kMonitorOff, kMonitorOff},
};

class OneKeyTest : public test::MainWindowTest {
protected:
    // The requests that act, without the privilege steps around them.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const std::string& call : power.calls) {
            for (const char* prefix :
                 {"ExitWindowsEx", "ShellExecute", "LockWorkStation", "SendMessage"})
                if (call.rfind(prefix, 0) == 0) actions.push_back(call);
        }
        return actions;
    }
    void Reset() {
        power.calls.clear();
        dialogs.shown.clear();
    }
};

TEST_F(OneKeyTest, EachCommandAsksItsQuestionFromEitherMenuAndActsOnlyOnYes) {
    constexpr int kClosedOtherwise = 2;
    for (const Command& c : kCommands) {
        for (gui::TMenuItem TFmain::*item : {c.mainItem, c.trayItem}) {
            for (int answer : {int(gui::IDNO), kClosedOtherwise, int(gui::IDYES)}) {
                Reset();
                dialogs.answers = {answer};
                (form.*item).Click();
                const std::string where =
                    (form.*item).Name() + " answered " + std::to_string(answer);
                ASSERT_EQ(dialogs.shown.size(), 1u) << where;
                EXPECT_EQ(dialogs.shown[0].text, c.question) << where;
                EXPECT_EQ(dialogs.shown[0].caption, c.caption) << where;
                EXPECT_EQ(dialogs.shown[0].flags, gui::MB_YESNO) << where;
                if (answer == gui::IDYES)
                    EXPECT_THAT(Actions(), ElementsAre(c.askedCall)) << where;
                else
                    EXPECT_THAT(power.calls, IsEmpty()) << where;
                EXPECT_FALSE((form.*item).Checked()) << where;
            }
        }
    }
}

TEST_F(OneKeyTest, WithTheSwitchOffEveryCommandActsAtOnce) {
    form.NNShowHint.Click();  // "Operation Hints" in the tray clears "操作提示" too
    ASSERT_FALSE(form.NShowHint.Checked());
    for (const Command& c : kCommands) {
        for (gui::TMenuItem TFmain::*item : {c.mainItem, c.trayItem}) {
            Reset();
            (form.*item).Click();
            EXPECT_THAT(dialogs.shown, IsEmpty()) << (form.*item).Name();
            EXPECT_THAT(Actions(), ElementsAre(c.unaskedCall)) << (form.*item).Name();
        }
    }
}

TEST_F(OneKeyTest, RefusedLogOffIsReportedOnce) {
    power.exitWindowsSucceeds = false;
    power.lastError = 5;
    dialogs.answers = {gui::IDYES};
    form.NNLogoffKey.Click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "System Error.  Code: 5.\r\nAccess is denied.");
    EXPECT_EQ(dialogs.shown[1].caption, "Dormivo2009");
    EXPECT_EQ(dialogs.shown[1].flags, gui::MB_OK | gui::MB_ICONERROR);
    EXPECT_THAT(Actions(), ElementsAre("ExitWindowsEx(4, 0)"));
}

TEST_F(OneKeyTest, CommandsLeaveARunningTaskAlone) {
    form.RCloseMonitor.SetChecked(true);
    StartTaskDueIn(10);
    timers.Advance(1000);
    const TDateTime target = form.Task().TargetTime();
    const std::string status = form.TntStatusBar1.SimpleText();
    form.NShowHint.Click();
    for (const Command& c : kCommands) {
        (form.*c.mainItem).Click();
        (form.*c.trayItem).Click();
    }
    EXPECT_EQ(Actions().size(), 12u);
    EXPECT_EQ(form.Task().TargetTime(), target);
    EXPECT_TRUE(form.TimerTime.Enabled());
    EXPECT_TRUE(form.NStart.Checked());
    EXPECT_FALSE(form.NStop.Checked());
    EXPECT_EQ(form.TntStatusBar1.SimpleText(), status);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");

    Reset();
    timers.Advance(9000);
    EXPECT_THAT(Actions(), ElementsAre(kMonitorOff));  // due as planned
}

TEST_F(OneKeyTest, TaskFallsDueWhileTheQuestionIsOpenAndYesStillActs) {
    StartTaskDueIn(2);  // shut down
    dialogs.answers = {gui::IDYES};
    dialogs.whileOpen = [&](const auto&) { timers.Advance(3000); };
    form.NLockKey.Click();
    EXPECT_THAT(Actions(), ElementsAre("ExitWindowsEx(13, 0)", "LockWorkStation()"));
    EXPECT_FALSE(form.TimerTime.Enabled());
}

}  // namespace
}  // namespace dormivo
