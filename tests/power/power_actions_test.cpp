#include "power/power_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "power/win32_check.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using test::RecordingPowerSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr os::Handle kAppWindow = 0xA11;
constexpr os::Handle kMainWindow = 0xF00;

class PowerActionsTest : public ::testing::Test {
protected:
    RecordingPowerSystem system;
    PowerActions power{system, [] { return kAppWindow; }, [] { return kMainWindow; }};
};

TEST_F(PowerActionsTest, ShutdownAndRebootRequestBetweenEnablingAndDisablingThePrivilege) {
    struct Case {
        void (PowerActions::*action)();
        const char* exitCall;
    };
    for (const Case& c : {Case{&PowerActions::DoShutdown, "ExitWindowsEx(13, 0)"},
                          Case{&PowerActions::DoReboot, "ExitWindowsEx(6, 0)"}}) {
        system.calls.clear();
        (power.*c.action)();
        EXPECT_THAT(system.calls,
                    ElementsAre("OpenProcessToken(0xFFFF, 0x28)",
                                "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                                "AdjustTokenPrivileges(0x44, keep, enable)", "CloseHandle(0x44)",
                                c.exitCall, "OpenProcessToken(0xFFFF, 0x28)",
                                "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                                "AdjustTokenPrivileges(0x44, keep, disable)", "CloseHandle(0x44)"))
            << c.exitCall;
    }
}

TEST_F(PowerActionsTest, PrivilegeRecordHoldsOneEntryOfSixteenBytes) {
    power.DoShutdown();
    ASSERT_EQ(system.adjustedStates.size(), 2u);
    for (const os::TokenPrivileges& state : system.adjustedStates) {
        EXPECT_EQ(state.PrivilegeCount, 1u);
        EXPECT_EQ(state.Privileges[0].Luid.LowPart, 19u);  // what the lookup gave
    }
    EXPECT_EQ(system.adjustedStates[0].Privileges[0].Attributes, os::kSePrivilegeEnabled);
    EXPECT_EQ(system.adjustedStates[1].Privileges[0].Attributes, 0u);
    EXPECT_THAT(system.adjustBufferLengths, ElementsAre(16u, 16u));
}

TEST_F(PowerActionsTest, FailedLookupMakesNoRequestAndNoDisable) {
    system.lookupSucceeds = false;
    EXPECT_NO_THROW(power.DoShutdown());
    EXPECT_THAT(system.calls, ElementsAre("OpenProcessToken(0xFFFF, 0x28)",
                                          "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                                          "CloseHandle(0x44)"));
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(PowerActions::kRebootFlags));
}

TEST_F(PowerActionsTest, UnopenableTokenMakesNoRequest) {
    system.openTokenSucceeds = false;
    power.DoReboot();
    EXPECT_THAT(system.calls, ElementsAre("OpenProcessToken(0xFFFF, 0x28)"));
}

TEST_F(PowerActionsTest, RefusedAdjustMakesNoRequest) {
    system.adjustSucceeds = false;
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(PowerActions::kShutdownFlags));
    EXPECT_THAT(system.calls, ::testing::Not(::testing::Contains(::testing::HasSubstr("Exit"))));
}

TEST_F(PowerActionsTest, RefusedShutdownIsSilentButStillDisablesThePrivilege) {
    system.exitWindowsSucceeds = false;
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(PowerActions::kShutdownFlags));
    EXPECT_NO_THROW(power.DoShutdown());
    EXPECT_EQ(system.calls.back(), "CloseHandle(0x44)");
    EXPECT_EQ(system.calls[system.calls.size() - 2], "AdjustTokenPrivileges(0x44, keep, disable)");
}

TEST_F(PowerActionsTest, LogOffPassesForceFlagWithoutPrivilegeStep) {
    power.DoLogOff(true);
    power.DoLogOff(false);
    EXPECT_THAT(system.calls, ElementsAre("ExitWindowsEx(4, 0)", "ExitWindowsEx(0, 0)"));
}

TEST_F(PowerActionsTest, RefusedLogOffRaisesWithTheSystemText) {
    system.exitWindowsSucceeds = false;
    system.lastError = 5;
    system.systemText = "Access is denied. \r\n";
    try {
        power.DoLogOff(false);
        FAIL() << "no EOSError";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Message(), "System Error.  Code: 5.\r\nAccess is denied");
        EXPECT_EQ(error.ErrorCode(), 5u);
    }
}

TEST_F(PowerActionsTest, RefusedLogOffWithoutErrorCodeSaysSoPlainly) {
    system.exitWindowsSucceeds = false;
    system.lastError = 0;
    try {
        power.DoLogOff(true);
        FAIL() << "no EOSError";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Message(), "A call to an OS function failed");
        EXPECT_EQ(error.ErrorCode(), 0u);
    }
    EXPECT_THAT(system.calls, ElementsAre("ExitWindowsEx(4, 0)"));
}

TEST_F(PowerActionsTest, SystemTextIsCutAndTrimmed) {
    system.systemText = std::string(300, 'x');
    EXPECT_EQ(SysErrorMessage(system, 1), std::string(256, 'x'));
    // Characters, not bytes: a Chinese text keeps 256 whole characters.
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "拒";
    system.systemText = chinese;
    EXPECT_EQ(SysErrorMessage(system, 1), chinese.substr(0, 256 * 3));
    system.systemText = std::string(255, 'x') + "拒绝";
    EXPECT_EQ(SysErrorMessage(system, 1), std::string(255, 'x') + "拒");
    system.systemText = "Not enough quota is available. . \t\r\n";
    EXPECT_EQ(SysErrorMessage(system, 1), "Not enough quota is available");
    system.systemText = "";
    EXPECT_EQ(SysErrorMessage(system, 1), "");
}

TEST_F(PowerActionsTest, OtherActionsMakeTheirSingleCall) {
    power.DoHibernate();
    power.DoLock();
    power.DoCloseMonitor();
    EXPECT_THAT(system.calls,
                ElementsAre("ShellExecute(0xA11, open, rundll32.exe, powrprof.dll,SetSuspendState, "
                            "\"\", 1)",
                            "LockWorkStation()", "SendMessage(0xF00, 0x112, 0xF170, 2)"));
}

}  // namespace
}  // namespace dormivo
