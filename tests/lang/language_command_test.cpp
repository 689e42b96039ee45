// The language command of both menus: the name taken from the caption,
// CurrentLanguage, and a caption that a language file turned into a path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "about/about_dialog.h"
#include "lang/memory_files.h"
#include "platform/gui/application.h"
#include "platform/os/shortcut_writer.h"
#include "shell/main_window.h"
#include "storage/fake_shell_folders.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/recording_power_system.h"

namespace dormivo {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;

class NoShortcuts : public os::ShortcutWriter {
public:
    std::string LinkExtension() const override { return ".lnk"; }
    std::optional<os::SystemError> Save(const os::ShellLink&, const std::string&) override {
        return os::SystemError{os::kErrorAccessDenied, "Access is denied."};
    }
    std::optional<os::ShellLink> Load(const std::string&) override { return std::nullopt; }
};

class LanguageCommandTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerSystem power;
    test::FakeShellFolders folders;
    test::MemoryFiles files;
    NoShortcuts shortcuts;
    DesktopStorage storage{folders, files, shortcuts};
    TFmain Fmain{app, clock, power, &storage};
    TFAbout FAbout{app};
    const std::string folderA = test::RootedPath({"opt", "dormivo"}) + os::kPathDelim;
    const std::string folderB = folderA + "Language" + os::kPathDelim;

    LanguageCommandTest() {
        app.SetCommandLine({folderA + "dormivo"});
        Fmain.FAbout = &FAbout;
    }
};

TEST_F(LanguageCommandTest, TheNameInParenthesesNamesTheFileInBothPlaces) {
    files.files[folderB + "German.ini"] =
        "[Language]\r\nFmain.BStart.Caption=Start\r\nFAbout.BtnClose.Caption=Schließen\r\n";

    Fmain.NDeutsch.Click();

    EXPECT_THAT(files.lookedFor, Each(AnyOf(folderA + "German.ini", folderB + "German.ini")));
    EXPECT_THAT(files.lookedFor, Contains(folderA + "German.ini"));
    EXPECT_EQ(Fmain.BStart.Caption(), "Start");
    EXPECT_EQ(FAbout.BtnClose.Caption(), "Schließen");
    EXPECT_EQ(Fmain.CurrentLanguage, "German");
    EXPECT_EQ(Fmain.NNGerman.Checked(), false);  // the command sets no check mark
    EXPECT_EQ(Fmain.NNEnglish.Checked(), true);
}

TEST_F(LanguageCommandTest, WithoutAnyFileCurrentLanguageKeepsItsValue) {
    files.files[folderA + "English.ini"] = "[Language]\r\n";
    Fmain.NNEnglish.Click();
    EXPECT_EQ(Fmain.CurrentLanguage, "English");

    Fmain.NNJapanese.Click();
    EXPECT_EQ(Fmain.CurrentLanguage, "English");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LanguageCommandTest, ACaptionThatALanguageFileMadeAPathIsRefused) {
    files.files[folderA + "English.ini"] = "[Language]\r\nFmain.NEnglish.Caption=x(../../x)\r\n";
    files.files[folderA + "../../x.ini"] = "[Language]\r\nFmain.Caption=changed\r\n";
    Fmain.NEnglish.Click();
    ASSERT_EQ(Fmain.NEnglish.Caption(), "x(../../x)");
    files.lookedFor.clear();

    Fmain.NEnglish.Click();

    EXPECT_TRUE(files.lookedFor.empty());
    EXPECT_EQ(Fmain.Caption(), "Dormivo 2009");
    EXPECT_EQ(Fmain.CurrentLanguage, "English");
}

}  // namespace
}  // namespace dormivo
