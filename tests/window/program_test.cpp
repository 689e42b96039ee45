// The program's start, run and end, on a platform without windows.
#include "shell/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/os/dry_run_power_system.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_platform.h"
#include "support/recording_power_system.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;

// The platform is declared before the application because the application takes the platform's
// dialogs in its constructor. Members are destroyed in reverse order, so those dialogs outlive it.
class ProgramTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::FakePlatform platform;
    gui::TApplication app{platform.dialogs};
    test::RecordingPowerSystem power;

    void SetUp() override { clock.Set(2009, 12, 13, 9, 30, 0, 0); }
    // Takes only the words after the program's name and puts a fixed path in front, so Run({}) is
    // a start without arguments. A test sets its platform callbacks before this call, since the
    // whole run happens inside it.
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/opt/dormivo/dormivo");
        app.SetCommandLine(arguments);
        return RunDormivo(app, platform, clock, power);
    }
};

TEST_F(ProgramTest, StartsShownWithTodayAndEndsThroughExit) {
    // The checks run inside the loop, while the form exists. The reference cast throws if the form
    // being run is not the main window.
    platform.duringRun = [&](gui::TForm& main) {
        auto& form = dynamic_cast<TFmain&>(main);
        EXPECT_EQ(app.Title(), "Dormivo2009");
        EXPECT_EQ(form.DateTimePicker1.Date(), EncodeDate(2009, 12, 13));
        // Single digits show that this format pads neither month nor day.
        EXPECT_EQ(DateTimeToString("yyyy-m-d", EncodeDate(2009, 1, 2)), "2009-1-2");
        EXPECT_TRUE(form.TrayIcon1.Visible());
        form.NExit.Click();
    };
    EXPECT_EQ(Run({}), 0);
    // The About dialog exists, hidden, for the whole run and goes first.
    EXPECT_THAT(platform.log, ElementsAre("attach Fmain", "attach FAbout", "run, main form shown",
                                          "terminated", "detach FAbout", "detach Fmain"));
}

// The balloons shown from the start until the run's first event, and the
// main window's title then.
std::vector<test::RecordingTrayPeer::Balloon> StartBalloons(
    test::FakePlatform& platform, gui::TApplication& app, const Clock& clock,
    os::PowerSystem& power, const std::string& argument, std::string* title = nullptr) {
    // Lives outside both callbacks: created in one, read and dropped in the other.
    std::unique_ptr<test::RecordingTrayPeer> tray;
    std::vector<test::RecordingTrayPeer::Balloon> balloons;
    // The recorder goes on at attach, before the run, so that a balloon shown in between is
    // caught. The About dialog is attached too; for it the cast gives null and nothing is
    // recorded.
    platform.onAttach = [&](gui::TForm& form) {
        if (auto* main = dynamic_cast<TFmain*>(&form))
            tray = std::make_unique<test::RecordingTrayPeer>(main->TrayIcon1);
    };
    platform.duringRun = [&](gui::TForm& form) {
        // The list is copied out before the recorder goes, and the recorder goes while the form
        // whose icon it was given still exists.
        balloons = tray->balloons;
        tray.reset();
        if (title) *title = form.ShownCaption();
    };
    app.SetCommandLine({"dormivo", argument});
    RunDormivo(app, platform, clock, power);
    return balloons;
}

TEST_F(ProgramTest, ADryRunSaysSoOnceInABalloonAtStartAndStaysMarkedInTheTitle) {
    os::DryRunPowerSystem dryRun([](std::string_view) {});
    for (const std::string argument : {"", "-s"}) {
        // Each start gets its own platform and application, so no log or ended state carries over
        // from the previous one.
        test::FakePlatform local;
        gui::TApplication application(local.dialogs);
        std::string title;
        const auto balloons = StartBalloons(local, application, clock, dryRun, argument, &title);
        ASSERT_EQ(balloons.size(), 1u) << "started with \"" << argument << '"';
        EXPECT_EQ(balloons[0].title, "Dormivo - 演示模式：");
        EXPECT_EQ(balloons[0].text, "不会执行任何关机操作 (DORMIVO_DRY_RUN).");
        EXPECT_EQ(balloons[0].flags, gui::TBalloonFlags::bfInfo);
        EXPECT_EQ(title, "Dormivo 2009 (演示)");
    }
    // The counterpart with the fixture's recording power system: the same steps must give no
    // balloon and the unmarked title.
    std::string title;
    EXPECT_TRUE(StartBalloons(platform, app, clock, power, "", &title).empty())
        << "a real power back end shows no balloon";
    EXPECT_EQ(title, "Dormivo 2009");
}

TEST_F(ProgramTest, OnlyAnExactFirstDashSStartsInTheTray) {
    struct Case {
        std::vector<std::string> arguments;
        bool shown;
    };
    // The cases vary one thing each: a further word after "-s" changes nothing, while a capital
    // letter, a slash or a second place leaves the window shown.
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
        // Entries 0 and 1 are the two attach lines, so entry 2 tells how the run began. This holds
        // only for a log that starts empty.
        EXPECT_EQ(local.log.at(2), c.shown ? "run, main form shown" : "run, main form hidden")
            << ::testing::PrintToString(c.arguments);
    }
}

// What an end signal (SIGTERM, the session's end) does on each platform:
// Application().Terminate(EndCause::Outside). The tray exit and the window's close end the
// run the same way, and the tray icon is taken away before the main form.
// Where the system may stop the process as soon as the session has ended,
// the platform runs the end of the run itself, inside the loop; it still
// happens once.
TEST_F(ProgramTest, TrayExitEndSignalAndCloseEndTheRunTheSameWayAndRemoveTheIcon) {
    // Sees the tray icon's visibility change.
    struct TrayVisibility : gui::ComponentPeer {
        // Keeps a reference to the icon, which belongs to the form. Once the run is over only the
        // recorded changes may be read.
        explicit TrayVisibility(gui::TTrayIcon& icon) : icon(icon) {}
        void Changed(gui::Property property) override {
            // Other property changes are ignored, so the list holds one value for each report
            // about visibility.
            if (property == gui::Property::Visible) changes.push_back(icon.Visible());
        }
        gui::TTrayIcon& icon;
        std::vector<bool> changes;
    };
    struct Case {
        const char* name;
        void (*end)(TFmain&, gui::Platform&);
        // True only where the end of the run happens before the ending call returns.
        bool iconGoneInsideTheLoop;
    };
    const Case cases[] = {
        {"tray exit", [](TFmain& f, gui::Platform&) { f.NNExit.Click(); }, false},
        {"end signal",
         [](TFmain& f, gui::Platform&) { f.Application().Terminate(gui::EndCause::Outside); },
         false},
        {"close", [](TFmain& f, gui::Platform&) { f.Close(); }, false},
        {"session end",
         [](TFmain& f, gui::Platform& p) {
             // Terminate comes first, then the platform's hook does the closing work while
             // duringRun is still active.
             f.Application().Terminate(gui::EndCause::Outside);
             p.OnEndOfRun();
         },
         true},
    };
    for (const Case& c : cases) {
        test::FakePlatform local;
        gui::TApplication application(local.dialogs);
        application.SetCommandLine({"dormivo"});
        bool trayShownDuringRun = false;
        bool trayShownAfterTheEnd = false;
        std::unique_ptr<TrayVisibility> tray;
        int destroyHandlerRuns = 0;
        local.duringRun = [&](gui::TForm& main) {
            auto& form = dynamic_cast<TFmain&>(main);
            // The capture copies the form's own handler before the assignment replaces it. The
            // wrapper counts and then calls that copy, so what the form does at its end still
            // happens.
            form.OnDestroy = [&, saves = form.OnDestroy](gui::TObject* sender) {
                ++destroyHandlerRuns;
                saves(sender);
            };
            // Owned outside the callback, because the detach callback and the checks after the run
            // still need it; the icon gets a plain pointer.
            tray = std::make_unique<TrayVisibility>(form.TrayIcon1);
            form.TrayIcon1.SetPeer(tray.get());
            trayShownDuringRun = form.TrayIcon1.Visible();
            c.end(form, local);
            // Read right after the ending call: for "close" the icon is still there, for "session
            // end" it is already gone.
            trayShownAfterTheEnd = form.TrayIcon1.Visible();
        };
        // Starts as true, so the check below also fails if the main form is never detached.
        bool iconShownAtDetach = true;
        local.onDetach = [&](gui::TForm& form) {
            if (form.Name() == "Fmain") iconShownAtDetach = tray->icon.Visible();
        };
        RunDormivo(application, local, clock, power);
        EXPECT_TRUE(trayShownDuringRun) << c.name;
        // Still null if the run never reached duringRun; the assertion then leaves the test before
        // the next line uses it.
        ASSERT_NE(tray, nullptr) << c.name;
        // Exactly one false: a second removal or a brief reappearance would add an entry.
        EXPECT_THAT(tray->changes, ElementsAre(false)) << c.name;  // removed once
        // For "session end" this shows that the work done early through the hook is not repeated
        // when the loop ends.
        EXPECT_EQ(destroyHandlerRuns, 1) << c.name;
        EXPECT_EQ(trayShownAfterTheEnd, !c.iconGoneInsideTheLoop) << c.name;
        EXPECT_FALSE(iconShownAtDetach) << c.name;
        EXPECT_FALSE(local.OnEndOfRun) << c.name << ": left set after the run";
        EXPECT_THAT(local.log, ElementsAre("attach Fmain", "attach FAbout", "run, main form shown",
                                           "terminated", "detach FAbout", "detach Fmain"))
            << c.name;
    }
}

}  // namespace
}  // namespace dormivo
