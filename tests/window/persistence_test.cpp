// Settings and autorun across runs of the program, on real files in a
// temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "shell/program.h"
#include "storage/fake_shell_folders.h"
#include "storage/temp_folder.h"
#include "support/fake_clock.h"
#include "support/fake_platform.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class PersistenceTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    test::FakeShellFolders folders;
    os::PosixFileSystem files;
    os::XdgAutostartWriter shortcuts{files};
    DesktopStorage storage{folders, files, shortcuts};
    test::FakeClock clock{40000.0};
    test::RecordingPowerSystem power;

    void SetUp() override {
        std::filesystem::create_directories(temp.Path("config"));
        folders.folders[os::kCsidlAppData] = temp.Path("config");
        folders.folders[os::kCsidlStartup] = temp.Path("config") + os::kPathDelim + "autostart";
        folders.executable = "/opt/dormivo/dormivo";
    }

    // One run of the program; what the user does happens while it runs.
    void RunOnce(const std::function<void(TFmain&)>& whileRunning) {
        test::FakePlatform platform;
        gui::TApplication app(platform.dialogs);
        app.SetCommandLine({folders.executable});
        platform.duringRun = [&](gui::TForm& main) {
            whileRunning(dynamic_cast<TFmain&>(main));
            main.Application().Terminate();
        };
        RunDormivo(app, platform, clock, power, &storage);
        EXPECT_TRUE(platform.dialogs.shown.empty()) << platform.dialogs.shown.at(0).text;
    }
    std::string SettingsFile() const { return temp.Path("config/dormivo/set.ini"); }
};

TEST_F(PersistenceTest, FieldsSurviveARestartInTheWriteOrder) {
    RunOnce([](TFmain& form) {
        EXPECT_EQ(form.CBUnit.ItemIndex(), 0);  // first run: the defaults
        EXPECT_TRUE(form.Ntiming.Checked());
        EXPECT_TRUE(form.NNShutdown.Checked());
        form.CBHour.UserChangedText("22");
        form.RLock.Click();
    });
    EXPECT_EQ(test::ReadBytes(SettingsFile()),
              "[set]\r\nHour=22\r\nMinute=0\r\nCount=1\r\nUnit=0\r\nTiming=1\r\nTimeCount=0\r\n"
              "ShutDown=0\r\nReBoot=0\r\nLogOff=0\r\nHibernation=0\r\nLock=1\r\nCloseMonitor=0\r\n"
              "Sleep=0\r\nShowHint=1\r\n");
    RunOnce([](TFmain& form) {
        EXPECT_EQ(form.CBHour.Text(), "22");
        EXPECT_TRUE(form.RLock.Checked());
        EXPECT_TRUE(form.NLock.Checked());
        EXPECT_TRUE(form.NNLock.Checked());
        EXPECT_FALSE(form.RShutdown.Checked());
    });
}

// The display went away and the toolkit ended the process from inside the
// loop: the exit's last save keeps what was changed, once, and a failure
// only prints (there is no window left to show a box).
TEST_F(PersistenceTest, AnAbruptEndSavesOnceWithoutAnyBox) {
    test::FakePlatform platform;
    gui::TApplication app(platform.dialogs);
    app.SetCommandLine({folders.executable});
    platform.duringRun = [&](gui::TForm& main) {
        auto& form = dynamic_cast<TFmain&>(main);
        form.CBHour.UserChangedText("22");
        ASSERT_TRUE(platform.OnAbruptEnd);
        platform.OnAbruptEnd();
        EXPECT_THAT(test::ReadBytes(SettingsFile()), HasSubstr("\r\nHour=22\r\n"));
        // Changed after the last save: the end of the run saves no more.
        form.CBHour.UserChangedText("23");
        main.Application().Terminate();
    };
    RunDormivo(app, platform, clock, power, &storage);
    EXPECT_THAT(test::ReadBytes(SettingsFile()), HasSubstr("\r\nHour=22\r\n"));
    EXPECT_FALSE(platform.OnAbruptEnd) << "left set after the run";

    // A save that fails shows nothing.
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    test::FakePlatform again;
    gui::TApplication secondRun(again.dialogs);
    bool saved = false;
    again.duringRun = [&](gui::TForm&) {
        again.OnAbruptEnd();
        saved = true;
    };
    RunDormivo(secondRun, again, clock, power, &storage);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(again.dialogs.shown.empty());
}

// set.ini is no regular file, so the exit's save fails and leaves it as it
// is. Ended from outside (an end signal, the session's end), nobody may be
// there to answer a box: the failure goes to standard error and the run
// ends. An Exit the user chose shows the box, the window still there.
TEST_F(PersistenceTest, AFailedExitSaveIsPrintedAtAnEndFromOutsideAndShownAtAnExit) {
    struct Case {
        const char* settingsFile;
        gui::EndCause end;
        bool boxed;
    };
    const Case cases[] = {{"a FIFO", gui::EndCause::Outside, false},
                          {"a folder", gui::EndCause::Outside, false},
                          {"a FIFO", gui::EndCause::User, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settingsFile) +
                     (c.end == gui::EndCause::Outside ? ", ended from outside" : ", Exit"));
        std::filesystem::create_directories(temp.Path("config/dormivo"));
        std::filesystem::remove_all(SettingsFile());
        if (std::string(c.settingsFile) == "a FIFO") {
            ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(SettingsFile());
        }
        test::FakePlatform platform;
        gui::TApplication app(platform.dialogs);
        app.SetCommandLine({folders.executable});
        platform.duringRun = [&](gui::TForm& main) {
            dynamic_cast<TFmain&>(main).CBHour.UserChangedText("22");
            main.Application().Terminate(c.end);
        };
        ::testing::internal::CaptureStderr();
        RunDormivo(app, platform, clock, power, &storage);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        const std::string failure = "Unable to write to " + SettingsFile();
        if (c.boxed) {
            ASSERT_EQ(platform.dialogs.shown.size(), 1u);
            EXPECT_EQ(platform.dialogs.shown[0].text, failure + ".");
            EXPECT_THAT(printed, Not(HasSubstr(failure)));
        } else {
            EXPECT_TRUE(platform.dialogs.shown.empty()) << platform.dialogs.shown.at(0).text;
            EXPECT_THAT(printed, HasSubstr("Dormivo2009: " + failure));
        }
        const auto kind = std::filesystem::symlink_status(SettingsFile()).type();
        EXPECT_EQ(kind, std::string(c.settingsFile) == "a FIFO"
                            ? std::filesystem::file_type::fifo
                            : std::filesystem::file_type::directory)
            << "the file is left alone";
    }
}

TEST_F(PersistenceTest, AutorunFromTheMainMenuStartsInTheTrayAndShowsAtTheNextStart) {
    RunOnce([](TFmain& form) {
        EXPECT_FALSE(form.NAutoRun.Checked());
        form.NAutoRun.Click();
        EXPECT_TRUE(form.NNAutoRun.Checked());
    });
    const std::string entry = test::ReadBytes(temp.Path("config/autostart/dormivo.desktop"));
    EXPECT_THAT(entry, HasSubstr("Exec=\"/opt/dormivo/dormivo\" -s\n"));
    EXPECT_THAT(entry, HasSubstr("Comment=Dormivo2009\n"));
    RunOnce([](TFmain& form) {
        EXPECT_TRUE(form.NAutoRun.Checked());
        EXPECT_TRUE(form.NNAutoRun.Checked());
        form.NNAutoRun.Click();  // off again: the entry goes
    });
    EXPECT_FALSE(std::filesystem::exists(temp.Path("config/autostart/dormivo.desktop")));
}

TEST_F(PersistenceTest, ADailyTaskIsTakenUpAtTheNextStartButNeverLate) {
    clock.Set(2026, 12, 14, 20, 0);  // a Monday
    RunOnce([](TFmain& form) {
        EXPECT_FALSE(form.CKDaily.Checked());  // an older file or none: no repetition
        EXPECT_TRUE(form.CKSat.Checked());
        form.CBHour.SetText("22");
        form.CBMinute.SetText("30");
        form.CKDaily.Click();
        form.CKSat.Click();
        form.CKSun.Click();
        form.BStart.Click();
    });
    const std::string ini = FileText(SettingsFile());
    EXPECT_THAT(ini, HasSubstr("Daily=1"));
    EXPECT_THAT(ini, HasSubstr("Days=mon-fri"));
    EXPECT_THAT(ini, HasSubstr("DailyTask=22:30 mon-fri"));

    // Started again at 22:45 on Friday (after the shutdown it caused): the
    // task is back, from the next occurrence on, and nothing is done late.
    clock.Set(2026, 12, 18, 22, 45);
    RunOnce([&](TFmain& form) {
        EXPECT_TRUE(form.CKDaily.Checked());
        EXPECT_FALSE(form.CKSun.Checked());
        EXPECT_TRUE(form.NStart.Checked());
        ASSERT_TRUE(form.Task().Daily());
        EXPECT_EQ(form.Task().TargetTime(), EncodeDate(2026, 12, 21) + 22.5 / 24);
        form.TimerTime.Fire();
        form.BStop.Click();
    });
    EXPECT_TRUE(power.calls.empty());
    // Stopped: not taken up again, the box and days kept.
    RunOnce([](TFmain& form) {
        EXPECT_FALSE(form.NStart.Checked());
        EXPECT_TRUE(form.CKDaily.Checked());
        EXPECT_FALSE(form.CKSat.Checked());
    });
    EXPECT_THAT(FileText(SettingsFile()), Not(HasSubstr("DailyTask=2")));
}

}  // namespace
}  // namespace dormivo
