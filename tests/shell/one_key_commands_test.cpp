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

struct Command {
    gui::TMenuItem TFmain::*mainItem;
    gui::TMenuItem TFmain::*trayItem;
    const char* question;
    const char* caption;
    const char* askedCall;    // after Yes to the question
    const char* unaskedCall;  // with the confirmation switch off
};
const Command kCommands[] = {
    {&TFmain::NShutdownKey, &TFmain::NNShutdownkey, "您确认要[关机]吗？", "确认", "Shutdown",
     "Shutdown"},
    {&TFmain::NReBootKey, &TFmain::NNRebootKey, "您确认要[重启]吗？", "确认", "Reboot", "Reboot"},
    {&TFmain::NLogOffKey, &TFmain::NNLogoffKey, "您确认要[注销]吗？", "确认", "LogOff(force)",
     "LogOff"},
    {&TFmain::NHibernationKey, &TFmain::NNHibernationKey, "您确认要[休眠]吗？", "确认", "Hibernate",
     "Hibernate"},
    {&TFmain::NLockKey, &TFmain::NNLockKey, "您确认要[锁定/切换用户]吗？", "确认", "Lock", "Lock"},
    {&TFmain::NCloseMonitorkey, &TFmain::NNCloseMonitorKey, "您确定要[关闭显示器]吗？", "确定",
     "MonitorOff", "MonitorOff"},
    {&TFmain::NSleepKey, &TFmain::NNSleepKey, "您确认要[睡眠]吗？", "确认", "Sleep", "Sleep"},
};

class OneKeyTest : public test::MainWindowTest {
protected:
    const std::vector<std::string>& Actions() const { return power.calls; }
    void Reset() {
        power.calls.clear();
        power.prompting.clear();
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
            // Someone is at the desktop to answer a password prompt.
            EXPECT_THAT(power.prompting, ElementsAre(os::Prompting::MayPrompt))
                << (form.*item).Name();
        }
    }
}

// Log off and sleep: the user waits for the machine to go, and is told why
// it did not; the other refusals stay silent.
TEST_F(OneKeyTest, RefusedLogOffOrSleepIsReportedOnce) {
    power.failure = os::PowerFailure{5, "Access is denied.\r\n"};
    for (const Command& c : kCommands) {
        Reset();
        dialogs.answers = {gui::IDYES};
        (form.*c.trayItem).Click();
        const bool reported =
            c.askedCall == std::string("LogOff(force)") || c.askedCall == std::string("Sleep");
        ASSERT_EQ(dialogs.shown.size(), reported ? 2u : 1u) << c.askedCall;
        EXPECT_THAT(Actions(), ElementsAre(c.askedCall));
        if (!reported) continue;
        EXPECT_EQ(dialogs.shown[1].text, "System Error.  Code: 5.\r\nAccess is denied.");
        EXPECT_EQ(dialogs.shown[1].caption, "Dormivo2009");
        EXPECT_EQ(dialogs.shown[1].flags, gui::MB_OK | gui::MB_ICONERROR);
    }
}

// The system answers later (logind): the box comes with the answer, and a
// refusal without an error code says so plainly.
TEST_F(OneKeyTest, ALogOffRefusedLaterIsReportedWhenTheAnswerComes) {
    power.failure = os::PowerFailure{0, ""};
    power.answerLater = true;
    dialogs.answers = {gui::IDYES};
    form.NNLogoffKey.Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);  // only the question so far
    power.Answer();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "A call to an OS function failed.");
    EXPECT_EQ(dialogs.shown[1].flags, gui::MB_OK | gui::MB_ICONERROR);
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
    EXPECT_EQ(Actions().size(), 2 * std::size(kCommands));
    EXPECT_EQ(form.Task().TargetTime(), target);
    EXPECT_TRUE(form.TimerTime.Enabled());
    EXPECT_TRUE(form.NStart.Checked());
    EXPECT_FALSE(form.NStop.Checked());
    EXPECT_EQ(form.TntStatusBar1.SimpleText(), status);
    EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(开始)");

    Reset();
    timers.Advance(9000);
    EXPECT_THAT(Actions(), ElementsAre("MonitorOff"));  // due as planned
}

TEST_F(OneKeyTest, TaskFallsDueWhileTheQuestionIsOpenAndYesStillActs) {
    StartTaskDueIn(2);  // shut down
    dialogs.answers = {gui::IDYES};
    dialogs.whileOpen = [&](const auto&) { timers.Advance(3000); };
    form.NLockKey.Click();
    EXPECT_THAT(Actions(), ElementsAre("Shutdown", "Lock"));
    // The scheduled one runs unattended; the command has someone to ask.
    EXPECT_THAT(power.prompting, ElementsAre(os::Prompting::Unattended, os::Prompting::MayPrompt));
    EXPECT_FALSE(form.TimerTime.Enabled());
}

}  // namespace
}  // namespace dormivo
