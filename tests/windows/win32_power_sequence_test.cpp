// The order of the Windows API calls behind each power action, on recorded
// calls: nothing is performed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/os/windows/win32_power_system.h"
#include "windows/recording_power_api.h"

namespace dormivo {
namespace {

using os::PowerAction;
using os::Win32PowerSystem;
using test::RecordingPowerApi;
using ::testing::ElementsAre;

// Pins down which API calls each power action makes, in which order, and what comes back when one
// is refused. A test sets outcomes on system, acts through power, then compares system.calls.
// Shutdown, reboot and sleep stand between two rounds of opening the token, looking up the
// privilege, adjusting it and closing the token; log off, hibernate, lock and monitor off have no
// such rounds. The two window handles differ so that the lines show which one was passed: 0xA11
// goes to ShellExecute, 0xF00 to SendMessage.
constexpr os::Handle kAppWindow = 0xA11;
constexpr os::Handle kMainWindow = 0xF00;

class Win32PowerSequenceTest : public ::testing::Test {
protected:
    RecordingPowerApi system;
    // Declared after system because it works on that object by reference; assigning a fresh
    // RecordingPowerApi to system therefore changes what power sees.
    Win32PowerSystem power{system, [] { return kAppWindow; }, [] { return kMainWindow; }};

    std::optional<os::PowerFailure> Perform(PowerAction action,
                                            os::Forcing forcing = os::Forcing::Plain) {
        std::optional<os::PowerFailure> answer;
        // The callback writes to a local of this method, so it has to run before power.Perform
        // returns. An empty answer stands for success.
        power.Perform(
            action, forcing, os::Prompting::Unattended,
            [&](std::optional<os::PowerFailure> failure) { answer = std::move(failure); });
        return answer;
    }
};

TEST_F(Win32PowerSequenceTest, ShutdownAndRebootRequestBetweenEnablingAndDisablingThePrivilege) {
    struct Case {
        PowerAction action;
        const char* exitCall;
    };
    // The flags are sums of the Windows EWX values: 13 is shutdown 1, force 4 and power off 8; 6
    // is reboot 2 and force 4.
    for (const Case& c : {Case{PowerAction::Shutdown, "ExitWindowsEx(13, 0)"},
                          Case{PowerAction::Reboot, "ExitWindowsEx(6, 0)"}}) {
        system.calls.clear();
        EXPECT_FALSE(Perform(c.action).has_value());
        // 0x28 is the right to adjust privileges, 0x20, plus the right to query, 0x8. The token is
        // closed before the request and opened anew for the disabling round, so no handle is held
        // across the exit call.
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

TEST_F(Win32PowerSequenceTest, PrivilegeRecordHoldsOneEntryOfSixteenBytes) {
    Perform(PowerAction::Shutdown);
    ASSERT_EQ(system.adjustedStates.size(), 2u);
    for (const os::TokenPrivileges& state : system.adjustedStates) {
        EXPECT_EQ(state.PrivilegeCount, 1u);
        EXPECT_EQ(state.Privileges[0].Luid.LowPart, 19u);  // what the lookup gave
    }
    EXPECT_EQ(system.adjustedStates[0].Privileges[0].Attributes, os::kSePrivilegeEnabled);
    // Zero attributes only disable the privilege; it stays in the token, so a later action can
    // enable it again.
    EXPECT_EQ(system.adjustedStates[1].Privileges[0].Attributes, 0u);
    // 4 bytes of count, 8 of Luid and 4 of attributes, the layout Windows expects for one entry.
    EXPECT_THAT(system.adjustBufferLengths, ElementsAre(16u, 16u));
}

TEST_F(Win32PowerSequenceTest, FailedLookupMakesNoRequestAndNoDisable) {
    system.lookupSucceeds = false;
    system.lastError = 1313;
    const auto failure = Perform(PowerAction::Shutdown);
    // The token was already open when the lookup failed, so it still has to be closed. Nothing was
    // enabled, hence no second round.
    EXPECT_THAT(system.calls, ElementsAre("OpenProcessToken(0xFFFF, 0x28)",
                                          "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                                          "CloseHandle(0x44)", "FormatMessage(1313)"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 1313u);
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(Win32PowerSystem::kRebootFlags));
}

TEST_F(Win32PowerSequenceTest, UnopenableTokenMakesNoRequest) {
    system.openTokenSucceeds = false;
    Perform(PowerAction::Reboot);
    // Without a token there is nothing to close, and as lastError is still 0 no text is asked for
    // either.
    EXPECT_THAT(system.calls, ElementsAre("OpenProcessToken(0xFFFF, 0x28)"));
}

TEST_F(Win32PowerSequenceTest, RefusedAdjustMakesNoRequest) {
    system.adjustSucceeds = false;
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(Win32PowerSystem::kShutdownFlags));
    // Looks for a part of the name, so an exit request with any flags would be caught.
    EXPECT_THAT(system.calls, ::testing::Not(::testing::Contains(::testing::HasSubstr("Exit"))));
}

TEST_F(Win32PowerSequenceTest, RefusedShutdownIsReturnedAndStillDisablesThePrivilege) {
    system.exitWindowsSucceeds = false;
    system.lastError = 1115;
    EXPECT_FALSE(power.ExitWindowsWithPrivilege(Win32PowerSystem::kShutdownFlags));
    EXPECT_EQ(system.calls.back(), "CloseHandle(0x44)");
    // The refusal does not cut the sequence short: the privilege is taken back even though Windows
    // stays up.
    EXPECT_EQ(system.calls[system.calls.size() - 2], "AdjustTokenPrivileges(0x44, keep, disable)");

    system.calls.clear();
    const auto failure = Perform(PowerAction::Shutdown);
    ASSERT_TRUE(failure.has_value());
    // The code of ExitWindowsEx's failure, not of the privilege steps after it.
    EXPECT_EQ(failure->code, 1115u);
    EXPECT_EQ(failure->text, "Access is denied.\r\n");
    // Perform asks for the text after the disabling round, so the closing of the token is now the
    // last line but one.
    EXPECT_EQ(system.calls[system.calls.size() - 2], "CloseHandle(0x44)");
    EXPECT_EQ(system.calls.back(), "FormatMessage(1115)");
}

TEST_F(Win32PowerSequenceTest, LogOffPassesForceFlagWithoutPrivilegeStep) {
    Perform(PowerAction::LogOff, os::Forcing::Forced);
    Perform(PowerAction::LogOff, os::Forcing::Plain);
    // Forced gives the force flag 4 and Plain gives 0, which is a bare log off. Windows wants the
    // shutdown privilege for shutting down and restarting, not for logging off.
    EXPECT_THAT(system.calls, ElementsAre("ExitWindowsEx(4, 0)", "ExitWindowsEx(0, 0)"));
}

TEST_F(Win32PowerSequenceTest, RefusedLogOffReturnsTheCodeAndTheSystemText) {
    system.exitWindowsSucceeds = false;
    system.lastError = 5;
    // The blank and line break at the end must come back unchanged: the back end hands the text on
    // untrimmed.
    system.systemText = "Access is denied. \r\n";
    const auto failure = Perform(PowerAction::LogOff);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 5u);
    EXPECT_EQ(failure->text, "Access is denied. \r\n");
    EXPECT_THAT(system.calls, ElementsAre("ExitWindowsEx(0, 0)", "FormatMessage(5)"));
}

TEST_F(Win32PowerSequenceTest, RefusedLogOffWithoutErrorCodeAsksForNoText) {
    system.exitWindowsSucceeds = false;
    system.lastError = 0;
    const auto failure = Perform(PowerAction::LogOff, os::Forcing::Forced);
    // A refusal without a code is still a failure, so callers must go by has_value and not by a
    // code other than 0.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 0u);
    EXPECT_THAT(system.calls, ElementsAre("ExitWindowsEx(4, 0)"));
}

TEST_F(Win32PowerSequenceTest, OtherActionsMakeTheirSingleCall) {
    Perform(PowerAction::Hibernate);
    Perform(PowerAction::Lock);
    Perform(PowerAction::MonitorOff);
    // Hibernate asks for the capability first, then starts rundll32; ShellExecute returns nothing
    // in this interface, so a hibernation that fails later cannot be reported. The message to the
    // main window is WM_SYSCOMMAND, 0x112, with SC_MONITORPOWER, 0xF170, where 2 switches the
    // monitor off.
    EXPECT_THAT(system.calls,
                ElementsAre("HibernationAvailable()",
                            "ShellExecute(0xA11, open, rundll32.exe, powrprof.dll,SetSuspendState, "
                            "\"\", 1)",
                            "LockWorkStation()", "SendMessage(0xF00, 0x112, 0xF170, 2)"));
}

TEST_F(Win32PowerSequenceTest, HibernateWithoutHibernationIsNotSupportedAndLaunchesNothing) {
    system.hibernationAvailable = false;
    system.systemText = "The request is not supported.\r\n";
    const auto failure = Perform(PowerAction::Hibernate);
    ASSERT_TRUE(failure.has_value());
    // lastError was left at 0, so this code is the back end's own: ERROR_NOT_SUPPORTED.
    EXPECT_EQ(failure->code, 50u);
    EXPECT_EQ(failure->text, "The request is not supported.\r\n");
    EXPECT_THAT(system.calls, ElementsAre("HibernationAvailable()", "FormatMessage(50)"));
}

// Sleep asks the power capabilities first, then suspends (not hibernates)
// with the shutdown privilege held around the call, as the system wants.
TEST_F(Win32PowerSequenceTest, SleepSuspendsBetweenEnablingAndDisablingThePrivilege) {
    EXPECT_FALSE(Perform(PowerAction::Sleep).has_value());
    // The three zeros of SetSuspendState mean suspend and not hibernate, no forcing, and wake-up
    // events left enabled.
    EXPECT_THAT(system.calls,
                ElementsAre("SleepAvailable()", "OpenProcessToken(0xFFFF, 0x28)",
                            "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                            "AdjustTokenPrivileges(0x44, keep, enable)", "CloseHandle(0x44)",
                            "SetSuspendState(0, 0, 0)", "OpenProcessToken(0xFFFF, 0x28)",
                            "LookupPrivilegeValue(\"\", SeShutdownPrivilege)",
                            "AdjustTokenPrivileges(0x44, keep, disable)", "CloseHandle(0x44)"));
}

// Each refusal comes back with its code and the system's own words for it.
TEST_F(Win32PowerSequenceTest, RefusedSleepSaysWhyInTheSystemsWords) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::uint32_t code;
    };
    // Sleep can stop at three points: before the token is touched, at the adjusting, and at the
    // suspend itself. Only the last leaves a SetSuspendState line, which is why the count below
    // goes by code 5.
    const Case cases[] = {
        {"cannot sleep", [&] { system.sleepAvailable = false; }, 50},
        {"privilege refused", [&] { system.adjustSucceeds = false, system.lastError = 1300; },
         1300},
        {"suspend refused", [&] { system.suspendSucceeds = false, system.lastError = 5; }, 5},
    };
    for (const Case& c : cases) {
        // Puts the flags, the error code and the recorded lines back in one step. It has to come
        // before arrange, whose settings it would otherwise wipe out.
        system = RecordingPowerApi{};
        // Carrying the case's name, the text shows that the failure holds this round's words.
        system.systemText = std::string(c.name) + ".\r\n";
        c.arrange();
        const auto failure = Perform(PowerAction::Sleep);
        ASSERT_TRUE(failure.has_value()) << c.name;
        EXPECT_EQ(failure->code, c.code) << c.name;
        EXPECT_EQ(failure->text, std::string(c.name) + ".\r\n");
        EXPECT_EQ(system.calls.back(), "FormatMessage(" + std::to_string(c.code) + ")");
        // A machine that cannot sleep is not asked to.
        EXPECT_EQ(std::count(system.calls.begin(), system.calls.end(), "SetSuspendState(0, 0, 0)"),
                  c.code == 5 ? 1 : 0)
            << c.name;
    }
}

}  // namespace
}  // namespace dormivo
