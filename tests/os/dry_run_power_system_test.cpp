#include "platform/os/dry_run_power_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "power/power_actions.h"

namespace dormivo {
namespace {

using ::testing::IsEmpty;

class DryRunPowerSystemTest : public ::testing::Test {
protected:
    std::ostringstream out;
    os::DryRunPowerSystem system{out};
    PowerActions power{system, [] { return os::Handle{1}; }, [] { return os::Handle{2}; }};
};

TEST_F(DryRunPowerSystemTest, EachActionPrintsOneTimestampedLineInWords) {
    struct Case {
        std::function<void(PowerActions&)> action;
        const char* words;  // a regular expression
    };
    const Case cases[] = {
        {[](PowerActions& p) { p.DoShutdown(); }, "power off \\(ExitWindowsEx flags 13\\)"},
        {[](PowerActions& p) { p.DoReboot(); }, "restart \\(ExitWindowsEx flags 6\\)"},
        {[](PowerActions& p) { p.DoLogOff(true); },
         "log off at once, running programs cannot object \\(ExitWindowsEx flags 4\\)"},
        {[](PowerActions& p) { p.DoLogOff(false); },
         "log off, running programs may object \\(ExitWindowsEx flags 0\\)"},
        {[](PowerActions& p) { p.DoHibernate(); },
         "hibernate \\(rundll32\\.exe powrprof\\.dll,SetSuspendState\\)"},
        {[](PowerActions& p) { p.DoLock(); }, "lock the session \\(LockWorkStation\\)"},
        {[](PowerActions& p) { p.DoCloseMonitor(); },
         "turn the monitor off \\(SC_MONITORPOWER 2\\)"},
    };
    for (const Case& c : cases) {
        out.str("");
        c.action(power);
        // One line: "YYYY-MM-DD HH:MM:SS.mmm dry run: <words>". std::regex,
        // not gtest's, which lacks classes and counts on Windows.
        const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} dry run: )" +
                              std::string(c.words) + "\n");
        EXPECT_TRUE(std::regex_match(out.str(), line)) << out.str();
    }
}

TEST_F(DryRunPowerSystemTest, PrivilegeStepsSucceedSilently) {
    EXPECT_TRUE(power.SetPrivilege(os::kSeShutdownName, true));
    EXPECT_TRUE(power.SetPrivilege(os::kSeShutdownName, false));
    EXPECT_THAT(out.str(), IsEmpty());
    EXPECT_TRUE(power.ExitWindowsWithPrivilege(PowerActions::kRebootFlags));
}

}  // namespace
}  // namespace dormivo
