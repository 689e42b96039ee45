/*
 * Runs PowerActions against a back end that records requests instead of carrying them out, then
 * checks how system error texts are shortened. Each action has to arrive as one request with its
 * prompting choice intact. A refusal must travel back through the caller's report callback, even
 * when the back end answers only after the action has returned. The last test needs no fixture,
 * since SysErrorMessage works on plain strings.
 */
#include "power/power_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/os_error.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using test::RecordingPowerSystem;
using ::testing::ElementsAre;

class PowerActionsTest : public ::testing::Test {
protected:
    RecordingPowerSystem system;
    // Declared after system, which it is constructed from; the tests go on changing system
    // afterwards and expect the actions to notice.
    PowerActions power{system};
};

TEST_F(PowerActionsTest, EachActionIsOneRequestPassingPromptingThrough) {
    using enum os::Prompting;
    // Calls with and without MayPrompt alternate, so the recorded list also shows that leaving the
    // argument out means Unattended.
    power.DoShutdown();
    power.DoReboot(MayPrompt);
    power.DoLogOff(os::Forcing::Forced);
    power.DoLogOff(os::Forcing::Plain, MayPrompt);
    power.DoHibernate();
    power.DoLock(MayPrompt);
    power.DoCloseMonitor();
    power.DoSleep(MayPrompt);
    EXPECT_THAT(system.calls, ElementsAre("Shutdown", "Reboot", "LogOff(force)", "LogOff",
                                          "Hibernate", "Lock", "MonitorOff", "Sleep"));
    EXPECT_THAT(system.prompting, ElementsAre(Unattended, MayPrompt, Unattended, MayPrompt,
                                              Unattended, MayPrompt, Unattended, MayPrompt));
}

// Every refusal reaches the report, whenever the system's answer comes;
// nothing is raised.
TEST_F(PowerActionsTest, EachRefusalReachesItsReportWhenTheAnswerComes) {
    using Do = void (PowerActions::*)(PowerActions::Prompting, PowerActions::Report);
    system.failure = os::PowerFailure{5, "Access is denied.\r\n"};
    system.answerLater = true;
    std::vector<PowerActions::Failure> answers;
    const auto record = [&](PowerActions::Failure failure) { answers.push_back(failure); };
    for (Do action :
         {&PowerActions::DoShutdown, &PowerActions::DoReboot, &PowerActions::DoHibernate,
          &PowerActions::DoLock, &PowerActions::DoCloseMonitor, &PowerActions::DoSleep}) {
        // Default arguments do not apply through a member pointer, so both are spelled out.
        // DoLogOff takes a Forcing first and does not fit this type, hence its separate call
        // below.
        EXPECT_NO_THROW((power.*action)(os::Prompting::Unattended, record));
    }
    EXPECT_NO_THROW(power.DoLogOff(os::Forcing::Forced, os::Prompting::Unattended, record));
    EXPECT_TRUE(answers.empty()) << "answered before the system did";
    while (!system.pending.empty()) system.Answer();
    // Six answers from the loop and one from the log off.
    ASSERT_EQ(answers.size(), 7u);
    for (const PowerActions::Failure& failure : answers) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, 5u);
        EXPECT_EQ(failure->text, "Access is denied.\r\n");
    }
    // Taken, and without a report: nothing to say, nothing to fail.
    system.failure.reset();
    system.answerLater = false;
    power.DoShutdown(os::Prompting::Unattended, record);
    // The earlier seven entries all hold a failure, so an empty last one also proves that the
    // report was called on success.
    EXPECT_FALSE(answers.back().has_value());
    EXPECT_NO_THROW(power.DoLock());
}

TEST(SysErrorMessageTest, SystemTextIsCutAndTrimmed) {
    EXPECT_EQ(SysErrorMessage(std::string(300, 'x')), std::string(256, 'x'));
    // Characters, not bytes: a Chinese text keeps 256 whole characters.
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "拒";
    // Each of these characters takes three bytes in UTF-8, so 768 of the 900 bytes remain.
    EXPECT_EQ(SysErrorMessage(chinese), chinese.substr(0, 256 * 3));
    // The first Chinese character is the 256th and stays whole; the second is dropped.
    EXPECT_EQ(SysErrorMessage(std::string(255, 'x') + "拒绝"), std::string(255, 'x') + "拒");
    EXPECT_EQ(SysErrorMessage("Not enough quota is available. . \t\r\n"),
              "Not enough quota is available");
    EXPECT_EQ(SysErrorMessage(""), "");
}

}  // namespace
}  // namespace dormivo
