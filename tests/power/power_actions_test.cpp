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
    PowerActions power{system};
};

TEST_F(PowerActionsTest, EachActionIsOneRequestPassingInteractiveThrough) {
    power.DoShutdown();
    power.DoReboot(true);
    power.DoLogOff(true);
    power.DoLogOff(false, true);
    power.DoHibernate();
    power.DoLock(true);
    power.DoCloseMonitor();
    EXPECT_THAT(system.calls, ElementsAre("Shutdown", "Reboot", "LogOff(force)", "LogOff",
                                          "Hibernate", "Lock", "MonitorOff"));
    EXPECT_THAT(system.interactive, ElementsAre(false, true, false, true, false, true, false));
}

TEST_F(PowerActionsTest, RefusalsOtherThanLogOffAreReturnedNotRaised) {
    system.failure = os::PowerFailure{5, "Access is denied.\r\n"};
    for (auto action :
         {&PowerActions::DoShutdown, &PowerActions::DoReboot, &PowerActions::DoHibernate,
          &PowerActions::DoLock, &PowerActions::DoCloseMonitor}) {
        PowerActions::Failure failure;
        EXPECT_NO_THROW(failure = (power.*action)(false));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, 5u);
        EXPECT_EQ(failure->text, "Access is denied.\r\n");
    }
    system.failure.reset();
    EXPECT_FALSE(power.DoShutdown().has_value());
}

TEST_F(PowerActionsTest, RefusedLogOffRaisesWithTheSystemText) {
    system.failure = os::PowerFailure{5, "Access is denied. \r\n"};
    for (const bool force : {true, false}) {
        try {
            power.DoLogOff(force);
            FAIL() << "no EOSError";
        } catch (const EOSError& error) {
            EXPECT_EQ(error.Message(), "System Error.  Code: 5.\r\nAccess is denied");
            EXPECT_EQ(error.ErrorCode(), 5u);
        }
    }
}

TEST_F(PowerActionsTest, RefusedLogOffWithoutErrorCodeSaysSoPlainly) {
    system.failure = os::PowerFailure{0, ""};
    try {
        power.DoLogOff(true);
        FAIL() << "no EOSError";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Message(), "A call to an OS function failed");
        EXPECT_EQ(error.ErrorCode(), 0u);
    }
}

TEST(SysErrorMessageTest, SystemTextIsCutAndTrimmed) {
    EXPECT_EQ(SysErrorMessage(std::string(300, 'x')), std::string(256, 'x'));
    // Characters, not bytes: a Chinese text keeps 256 whole characters.
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "拒";
    EXPECT_EQ(SysErrorMessage(chinese), chinese.substr(0, 256 * 3));
    EXPECT_EQ(SysErrorMessage(std::string(255, 'x') + "拒绝"), std::string(255, 'x') + "拒");
    EXPECT_EQ(SysErrorMessage("Not enough quota is available. . \t\r\n"),
              "Not enough quota is available");
    EXPECT_EQ(SysErrorMessage(""), "");
}

}  // namespace
}  // namespace dormivo
