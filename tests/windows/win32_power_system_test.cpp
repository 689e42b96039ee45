// The token and privilege calls of the Windows power back end against the
// real system. Nothing here asks for a power action: shut down, restart,
// log off, hibernate, lock and monitor off are checked on recorded calls by
// the sequence tests.
#include "platform/os/windows/win32_power_system.h"

#include <gtest/gtest.h>

#include "platform/os/error_codes.h"
#include "platform/os/windows/native_power_api.h"
#include "platform/rtl/os_error.h"

namespace dormivo {
namespace {

using os::kErrorNoSuchPrivilege;

class Win32PowerSystemTest : public ::testing::Test {
protected:
    os::NativePowerApi power;
    // No window is ever asked for: no test here sends or launches anything.
    os::Win32PowerSystem actions{power, [] { return os::Handle{}; }, [] { return os::Handle{}; }};
};

TEST_F(Win32PowerSystemTest, TheShutdownPrivilegeIsEnabledAndDisabledStepByStep) {
    os::Handle token = 0;
    ASSERT_TRUE(power.OpenProcessToken(power.GetCurrentProcess(),
                                       os::kTokenAdjustPrivileges | os::kTokenQuery, token));
    os::TokenPrivileges privileges;
    privileges.PrivilegeCount = 1;
    ASSERT_TRUE(power.LookupPrivilegeValue("", os::kSeShutdownName, privileges.Privileges[0].Luid));
    EXPECT_NE(privileges.Privileges[0].Luid.LowPart, 0u);

    for (const std::uint32_t attributes : {os::kSePrivilegeEnabled, 0u}) {
        privileges.Privileges[0].Attributes = attributes;
        os::TokenPrivileges previous;
        std::uint32_t returnLength = 0;
        EXPECT_TRUE(power.AdjustTokenPrivileges(token, false, privileges, sizeof(privileges),
                                                &previous, &returnLength))
            << "attributes " << attributes << ", error " << power.GetLastError();
        EXPECT_LE(returnLength, sizeof(previous));
    }
    EXPECT_TRUE(power.CloseHandle(token));
}

TEST_F(Win32PowerSystemTest, SetPrivilegeSucceedsForTheShutdownPrivilegeOnly) {
    EXPECT_TRUE(actions.SetPrivilege(os::kSeShutdownName, true));
    EXPECT_TRUE(actions.SetPrivilege(os::kSeShutdownName, false));

    EXPECT_FALSE(actions.SetPrivilege("SeNoSuchPrivilege", true));
    os::Luid luid;
    EXPECT_FALSE(power.LookupPrivilegeValue("", "SeNoSuchPrivilege", luid));
    EXPECT_EQ(power.GetLastError(), kErrorNoSuchPrivilege);
}

TEST_F(Win32PowerSystemTest, TheSystemTextForACodeReachesTheErrorMessage) {
    const std::string text = power.FormatMessage(5);  // access denied
    ASSERT_FALSE(text.empty());
    const std::string message = SysErrorMessage(text);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(text.rfind(message, 0), 0u) << text;  // the same text, trimmed at the end
    EXPECT_NE(message.back(), '.');
    EXPECT_GT(static_cast<unsigned char>(message.back()), ' ');
}

}  // namespace
}  // namespace dormivo
