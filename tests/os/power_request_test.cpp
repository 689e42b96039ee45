// The recognition that every non-native back end shares: only the exact
// values the executor passes count as requests; near misses do not.
#include "platform/os/power_request.h"

#include <gtest/gtest.h>

#include "platform/os/power_system.h"

namespace dormivo::os {
namespace {

TEST(PowerRequestTest, ExitFlagsAreRecognisedOnlyAsTheFourExactValues) {
    struct Case {
        std::uint32_t flags;
        ExitRequest expected;
    };
    const Case cases[] = {
        {13, ExitRequest::PowerOff},
        {6, ExitRequest::Reboot},
        {4, ExitRequest::ForcedLogOff},
        {0, ExitRequest::LogOff},
        // Shut down without power off or force, power off alone, restart
        // without force, and extra bits on a known value.
        {kEwxShutdown, ExitRequest::Unknown},
        {kEwxShutdown | kEwxForce, ExitRequest::Unknown},
        {kEwxPoweroff, ExitRequest::Unknown},
        {kEwxReboot, ExitRequest::Unknown},
        {13 | 0x10, ExitRequest::Unknown},
        {0xFFFFFFFF, ExitRequest::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyExitRequest(c.flags), c.expected) << "flags " << c.flags;
}

TEST(PowerRequestTest, HibernateLaunchNeedsAllThreePartsExactly) {
    EXPECT_TRUE(IsHibernateLaunch("open", "rundll32.exe", "powrprof.dll,SetSuspendState"));
    EXPECT_FALSE(IsHibernateLaunch("runas", "rundll32.exe", "powrprof.dll,SetSuspendState"));
    EXPECT_FALSE(IsHibernateLaunch("open", "cmd.exe", "powrprof.dll,SetSuspendState"));
    EXPECT_FALSE(IsHibernateLaunch("open", "rundll32.exe", "powrprof.dll,SetSuspendState 0,1,0"));
    EXPECT_FALSE(IsHibernateLaunch("open", "rundll32.exe", "user32.dll,LockWorkStation"));
}

TEST(PowerRequestTest, OnlyMonitorPowerOffIsTheMonitorRequest) {
    EXPECT_TRUE(IsMonitorOffMessage(kWmSysCommand, kScMonitorPower, kMonitorPowerOff));
    EXPECT_FALSE(IsMonitorOffMessage(kWmSysCommand, kScMonitorPower, -1));  // on
    EXPECT_FALSE(IsMonitorOffMessage(kWmSysCommand, kScMonitorPower, 1));   // low power
    EXPECT_FALSE(IsMonitorOffMessage(kWmSysCommand, kScClose, kMonitorPowerOff));
    EXPECT_FALSE(IsMonitorOffMessage(0x0010 /* WM_CLOSE */, kScMonitorPower, kMonitorPowerOff));
}

}  // namespace
}  // namespace dormivo::os
