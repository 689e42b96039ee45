// The Windows program's choice of power back end.
#include "platform/os/windows/create_power_system.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    const char* name;
    const wchar_t* value;  // null: unset
    bool dryRun;
    // The name keeps the listed test name stable: printed bytes would show
    // pointers and padding, which differ between listing and running.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class CreatePowerSystemTest : public ::testing::TestWithParam<Case> {};

TEST_P(CreatePowerSystemTest, DryRunUnlessUnsetEmptyOrZero) {
    DryRunVariable variable(GetParam().value);
    const auto power =
        os::CreatePowerSystem([] { return os::Handle{}; }, [] { return os::Handle{}; });
    EXPECT_EQ(dynamic_cast<os::DryRunPowerSystem*>(power.get()) != nullptr, GetParam().dryRun);
    EXPECT_EQ(dynamic_cast<os::Win32PowerSystem*>(power.get()) != nullptr, !GetParam().dryRun);
}

INSTANTIATE_TEST_SUITE_P(Values, CreatePowerSystemTest,
                         ::testing::Values(Case{"One", L"1", true}, Case{"Unset", nullptr, false},
                                           Case{"Zero", L"0", false}, Case{"Empty", L"", false},
                                           Case{"Eleven", L"11", true}, Case{"Yes", L"yes", true},
                                           Case{"True", L"true", true},
                                           Case{"LongText", L"anything at all", true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace dormivo
