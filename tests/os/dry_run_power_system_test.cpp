#include "platform/os/dry_run_power_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "power/power_actions.h"

namespace dormivo {
namespace {

class DryRunPowerSystemTest : public ::testing::Test {
protected:
    std::ostringstream out;
    os::DryRunPowerSystem system{out};
    PowerActions power{system};
};

TEST_F(DryRunPowerSystemTest, EachActionPrintsOneTimestampedLineInWords) {
    struct Case {
        std::function<void(PowerActions&)> action;
        const char* words;  // a regular expression
    };
    const Case cases[] = {
        {[](PowerActions& p) { EXPECT_FALSE(p.DoShutdown()); }, "power off"},
        {[](PowerActions& p) { EXPECT_FALSE(p.DoReboot(true)); }, "restart"},
        {[](PowerActions& p) { p.DoLogOff(true); },
         "log off at once, running programs cannot object"},
        {[](PowerActions& p) { p.DoLogOff(false); }, "log off, running programs may object"},
        {[](PowerActions& p) { EXPECT_FALSE(p.DoHibernate()); }, "hibernate"},
        {[](PowerActions& p) { EXPECT_FALSE(p.DoLock()); }, "lock the session"},
        {[](PowerActions& p) { EXPECT_FALSE(p.DoCloseMonitor()); }, "turn the monitor off"},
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

}  // namespace
}  // namespace dormivo
