// The program keeps its settings and its autorun shortcut in the user's own
// folders, found through the shell, with the Windows files and shell links.
// The executable gets a name of its own per test, so nothing of a real
// installation (or of another test process) is touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/os/windows/shell_link_writer.h"
#include "platform/os/windows/win32_file_system.h"
#include "platform/os/windows/win32_shell_folders.h"
#include "shell/program.h"
#include "storage/get_path.h"
#include "storage/temp_folder.h"
#include "support/fake_clock.h"
#include "support/fake_platform.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

// The shell's real folders; only the executable is another one.
class RenamedExecutable : public os::Win32ShellFolders {
public:
    std::string executable;
    std::string ExecutablePath() override { return executable; }
};

class SettingsInUserFoldersTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    RenamedExecutable folders;
    os::Win32FileSystem files;
    os::ShellLinkWriter shortcuts;
    DesktopStorage storage{folders, files, shortcuts};
    test::FakeClock clock{40000.0};
    test::RecordingPowerSystem power;
    std::string baseName;

    void SetUp() override {
        baseName = "DormivoTest-" + std::to_string(std::random_device{}());
        folders.executable = temp.Path(baseName + ".exe");
        test::WriteBytes(folders.executable, "");  // a target the shell can find
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(Utf8Path(AppDataFolder()), ignored);
        fs::remove(Utf8Path(ShortcutFile()), ignored);
    }

    std::string AppDataFolder() { return GetAppDataDir(folders) + baseName; }
    std::string SettingsFile() { return AppDataFolder() + "\\set.ini"; }
    std::string ShortcutFile() { return GetStartupDir(folders) + baseName + ".lnk"; }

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
};

TEST_F(SettingsInUserFoldersTest, TheFoldersAreTheUsersOwn) {
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(folders.GetSpecialFolderPath(os::kCsidlAppData), appData);
    std::string startup = folders.GetSpecialFolderPath(os::kCsidlStartup);
    EXPECT_TRUE(files.DirectoryExists(startup)) << startup;
    for (char& c : startup) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_THAT(startup, ::testing::EndsWith("\\startup"));  // "Startup", "StartUp"
    EXPECT_EQ(folders.GetSpecialFolderPath(-1), "");
}

TEST_F(SettingsInUserFoldersTest, SettingsAndAutorunSurviveARestart) {
    RunOnce([](TFmain& form) {
        EXPECT_FALSE(form.NAutoRun.Checked());
        form.CBHour.UserChangedText("22");
        form.RLock.Click();
        form.NAutoRun.Click();
    });
    EXPECT_EQ(test::ReadBytes(SettingsFile()),
              "[set]\r\nHour=22\r\nMinute=0\r\nCount=1\r\nUnit=0\r\nTiming=1\r\nTimeCount=0\r\n"
              "ShutDown=0\r\nReBoot=0\r\nLogOff=0\r\nHibernation=0\r\nLock=1\r\nCloseMonitor=0\r\n"
              "Sleep=0\r\nShowHint=1\r\n");
    const auto link = shortcuts.Load(ShortcutFile());
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->Path, folders.executable);
    EXPECT_EQ(link->Arguments, " -s");
    EXPECT_EQ(link->WorkingDirectory, temp.Path() + "\\");
    EXPECT_EQ(link->Description, "Dormivo2009");

    RunOnce([](TFmain& form) {
        EXPECT_EQ(form.CBHour.Text(), "22");
        EXPECT_TRUE(form.RLock.Checked());
        EXPECT_TRUE(form.NNLock.Checked());
        EXPECT_TRUE(form.NAutoRun.Checked());
        EXPECT_TRUE(form.NNAutoRun.Checked());
        form.NNAutoRun.Click();  // off again: the shortcut goes
    });
    EXPECT_FALSE(files.FileExists(ShortcutFile()));
}

}  // namespace
}  // namespace dormivo
