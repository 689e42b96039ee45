// The program's start, run and end, on a platform without windows.
#include "shell/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_platform.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;

class ProgramTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::FakePlatform platform;
    gui::TApplication app{platform.dialogs};
    test::RecordingPowerSystem power;

    void SetUp() override { clock.Set(2009, 12, 13, 9, 30, 0, 0); }
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/opt/dormivo/dormivo");
        app.SetCommandLine(arguments);
        return RunDormivo(app, platform, clock, power);
    }
};

TEST_F(ProgramTest, StartsShownWithTodayAndEndsThroughExit) {
    platform.duringRun = [&](gui::TForm& main) {
        auto& form = dynamic_cast<TFmain&>(main);
        EXPECT_EQ(app.Title(), "Dormivo2009");
        EXPECT_EQ(form.DateTimePicker1.Date(), EncodeDate(2009, 12, 13));
        EXPECT_EQ(DateTimeToString("yyyy-m-d", EncodeDate(2009, 1, 2)), "2009-1-2");
        EXPECT_TRUE(form.TrayIcon1.Visible());
        form.NExit.Click();
    };
    EXPECT_EQ(Run({}), 0);
    // The About dialog exists, hidden, for the whole run and goes first.
    EXPECT_THAT(platform.log, ElementsAre("attach Fmain", "attach FAbout", "run, main form shown",
                                          "terminated", "detach FAbout", "detach Fmain"));
}

TEST_F(ProgramTest, OnlyAnExactFirstDashSStartsInTheTray) {
    struct Case {
        std::vector<std::string> arguments;
        bool shown;
    };
    const Case cases[] = {
        {{"-s"}, false}, {{"-s", "x"}, false}, {{"-S"}, true},
        {{"/s"}, true},  {{"x", "-s"}, true},  {{}, true},
    };
    for (const Case& c : cases) {
        test::FakePlatform local;
        gui::TApplication application(local.dialogs);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "dormivo");
        application.SetCommandLine(arguments);
        RunDormivo(application, local, clock, power);
        EXPECT_EQ(local.log.at(2), c.shown ? "run, main form shown" : "run, main form hidden")
            << ::testing::PrintToString(c.arguments);
    }
}

TEST_F(ProgramTest, TrayExitAndEndSignalsEndTheRunTheSameWay) {
    for (auto end :
         {+[](TFmain& f) { f.NNExit.Click(); }, +[](TFmain& f) { f.Application().Terminate(); },
          +[](TFmain& f) { f.Close(); }}) {
        test::FakePlatform local;
        gui::TApplication application(local.dialogs);
        application.SetCommandLine({"dormivo"});
        bool trayShownDuringRun = false;
        gui::TTrayIcon* tray = nullptr;
        local.duringRun = [&](gui::TForm& main) {
            auto& form = dynamic_cast<TFmain&>(main);
            tray = &form.TrayIcon1;
            trayShownDuringRun = form.TrayIcon1.Visible();
            end(form);
        };
        RunDormivo(application, local, clock, power);
        EXPECT_TRUE(trayShownDuringRun);
        EXPECT_THAT(local.log, ElementsAre("attach Fmain", "attach FAbout", "run, main form shown",
                                           "terminated", "detach FAbout", "detach Fmain"));
    }
}

}  // namespace
}  // namespace dormivo
