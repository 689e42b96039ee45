/*
 * Drives the power actions against a dry-run system that prints what it would do. Each case calls
 * one action on PowerActions, which passes the request to the system; the system hands its text to
 * a callback that collects it in a string, and the outcome comes back through the action's own
 * callback. The test then checks both the outcome and the printed line.
 */
#include "platform/os/dry_run_power_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "power/power_actions.h"

namespace dormivo {
namespace {

// out must be declared before system, whose callback writes to it, and system before power, which
// is built on it.
class DryRunPowerSystemTest : public ::testing::Test {
protected:
    std::string out;
    os::DryRunPowerSystem system{[this](std::string_view text) { out += text; }};
    PowerActions power{system};
};

TEST_F(DryRunPowerSystemTest, EachActionPrintsOneTimestampedLineInWords) {
    using Report = PowerActions::Report;
    using enum os::Forcing;
    using enum os::Prompting;
    struct Case {
        std::function<void(PowerActions&, Report)> action;
        const char* words;  // a regular expression
    };
    const Case cases[] = {
        {[](PowerActions& p, Report r) { p.DoShutdown(Unattended, r); }, "power off"},
        {[](PowerActions& p, Report r) { p.DoReboot(MayPrompt, r); }, "restart"},
        {[](PowerActions& p, Report r) { p.DoLogOff(Forced, Unattended, r); },
         "log off at once, running programs cannot object"},
        {[](PowerActions& p, Report r) { p.DoLogOff(Plain, Unattended, r); },
         "log off, running programs may object"},
        {[](PowerActions& p, Report r) { p.DoHibernate(Unattended, r); }, "hibernate"},
        {[](PowerActions& p, Report r) { p.DoLock(Unattended, r); }, "lock the session"},
        {[](PowerActions& p, Report r) { p.DoCloseMonitor(Unattended, r); },
         "turn the monitor off"},
        {[](PowerActions& p, Report r) { p.DoSleep(MayPrompt, r); }, "sleep"},
    };
    for (const Case& c : cases) {
        // The callback appends, so text left from the case before would make the match below fail.
        out.clear();
        // Taken at once: the dry run answers before it returns.
        bool taken = false;
        c.action(power, [&](PowerActions::Failure failure) { taken = !failure; });
        EXPECT_TRUE(taken) << c.words;
        // One line: "YYYY-MM-DD HH:MM:SS.mmm dry run: <words>". std::regex,
        // not gtest's, which lacks classes and counts on Windows.
        const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} dry run: )" +
                              std::string(c.words) + "\n");
        // The whole output has to match, newline included, so a second line or a missing one
        // fails.
        EXPECT_TRUE(std::regex_match(out, line)) << out;
    }
}

}  // namespace
}  // namespace dormivo
