// The Windows program's choice of power back end.
#include "platform/os/windows/create_power_system.h"

#include <gtest/gtest.h>

#include "platform/os/dry_run_power_system.h"
#include "platform/os/windows/win32_power_system.h"
#include "platform/os/windows/windows_api.h"

namespace dormivo {
namespace {

// Sets DORMIVO_DRY_RUN for one test and clears it afterwards.
class DryRunVariable {
public:
    explicit DryRunVariable(const wchar_t* value) {
        ::SetEnvironmentVariableW(os::kDryRunVariable, value);
    }
    ~DryRunVariable() { ::SetEnvironmentVariableW(os::kDryRunVariable, nullptr); }
};

struct Case {
    const wchar_t* value;  // null: unset
    bool dryRun;
};

class CreatePowerSystemTest : public ::testing::TestWithParam<Case> {};

TEST_P(CreatePowerSystemTest, DryRunOnlyForExactlyOne) {
    DryRunVariable variable(GetParam().value);
    const auto power =
        os::CreatePowerSystem([] { return os::Handle{}; }, [] { return os::Handle{}; });
    EXPECT_EQ(dynamic_cast<os::DryRunPowerSystem*>(power.get()) != nullptr, GetParam().dryRun);
    EXPECT_EQ(dynamic_cast<os::Win32PowerSystem*>(power.get()) != nullptr, !GetParam().dryRun);
}

INSTANTIATE_TEST_SUITE_P(Values, CreatePowerSystemTest,
                         ::testing::Values(Case{L"1", true}, Case{nullptr, false},
                                           Case{L"0", false}, Case{L"", false},
                                           Case{L"11", false}));

}  // namespace
}  // namespace dormivo
