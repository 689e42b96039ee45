/*
 * Clicks the two autostart menu items against a real temporary folder, so the entry is a file on
 * disk while the shell folders and dialogs are fakes. Both items share one entry: a click passes
 * its own item first, the other second, and its own arguments. The cases then compare three things
 * that must agree: the two marks, the stored entry and the boxes shown. Errors are checked by
 * running the click inside app.Dispatch, which turns an exception into a box in dialogs.shown.
 */
#include "storage/startup_shortcut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fake_shell_folders.h"
#include "platform/gui/application.h"
#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "platform/rtl/exceptions.h"
#include "refusing_file_system.h"
#include "settings_form.h"
#include "support/fake_dialogs.h"
#include "temp_folder.h"

namespace dormivo {
namespace {

// Members are built in the order declared and several use earlier ones: app takes dialogs, form
// takes app, writer takes files, location takes folders and files, and both path strings come from
// temp.
class StartupShortcutTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::SettingsForm form{app};
    os::PosixFileSystem files;
    os::XdgAutostartWriter writer{files};
    test::FakeShellFolders folders;
    StorageLocation location{folders, files};
    // The trailing slash is needed twice: the program's name is appended directly, and the entry
    // is expected to hold the folder in this form.
    std::string exeFolder = temp.Path("My Tools") + "/";
    // The autostart folder does not exist yet: the first write makes it.
    std::string linkFile = temp.Path("autostart/Dormivo.desktop");

    void SetUp() override {
        folders.folders[os::kCsidlStartup] = temp.Path("autostart");
        folders.executable = exeFolder + "Dormivo.exe";
    }
    void NAutoRunClick() {
        AutoRunToggle(form.NAutoRun, form.NNAutoRun, kMainMenuAutoRunArguments, "Dormivo2009",
                      location, writer);
    }
    void NNAutoRunClick() {
        AutoRunToggle(form.NNAutoRun, form.NAutoRun, kTrayMenuAutoRunArguments, "Dormivo2009",
                      location, writer);
    }
    // A missing entry falls back to an empty ShellLink, so it reads as "" just like an entry
    // written without arguments.
    std::string Arguments() { return writer.Load(linkFile).value_or(os::ShellLink{}).Arguments; }
};

TEST_F(StartupShortcutTest, MainMenuWritesTheEntryWithTheSwitchAndBothMarksFollow) {
    NAutoRunClick();
    EXPECT_TRUE(form.NAutoRun.Checked());
    EXPECT_TRUE(form.NNAutoRun.Checked());
    EXPECT_EQ(StartupShortcutFile(folders, writer), linkFile);
    // An optional without a value never equals a ShellLink, so this also fails when no entry was
    // written. The blank before -s belongs to the expected arguments.
    EXPECT_EQ(writer.Load(linkFile),
              (os::ShellLink{exeFolder + "Dormivo.exe", " -s", exeFolder, "Dormivo2009"}));
    // The newlines on both sides make the whole line match, not just a part of a longer one.
    EXPECT_NE(test::ReadBytes(linkFile).find("\nName=Dormivo\n"), std::string::npos);
}

TEST_F(StartupShortcutTest, WhicheverMenuWroteLastDecidesTheArguments) {
    NNAutoRunClick();
    EXPECT_TRUE(form.NAutoRun.Checked());
    EXPECT_EQ(Arguments(), "");

    // The tray item wrote the entry, yet one click on the main item removes it, because both marks
    // were set together.
    NAutoRunClick();  // off
    EXPECT_FALSE(form.NAutoRun.Checked());
    EXPECT_FALSE(form.NNAutoRun.Checked());
    EXPECT_FALSE(std::filesystem::exists(linkFile));

    NAutoRunClick();  // on again, from the main menu
    EXPECT_EQ(Arguments(), " -s");
}

TEST_F(StartupShortcutTest, TurningOffAfterTheEntryWasDeletedByHandDoesNothingElse) {
    NAutoRunClick();
    std::filesystem::remove(linkFile);
    // The mark still says on, so the next click counts as turning off, and finding no file to
    // remove is no error.
    EXPECT_TRUE(form.NNAutoRun.Checked()) << "marks are not refreshed while running";

    app.Dispatch([&] { NNAutoRunClick(); });
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(form.NAutoRun.Checked());
    EXPECT_FALSE(form.NNAutoRun.Checked());
}

TEST_F(StartupShortcutTest, AnEntryThatCannotBeWrittenIsReportedAndBothMarksStayOff) {
    // A file where the autostart folder goes: the folder cannot be made.
    test::WriteBytes(temp.Path("autostart"), "not a folder");
    app.Dispatch([&] { NAutoRunClick(); });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "System Error.  Code: 183.\r\nFile exists.");
    EXPECT_FALSE(form.NAutoRun.Checked());
    EXPECT_FALSE(form.NNAutoRun.Checked());
}

TEST_F(StartupShortcutTest, AnEntryThatCannotBeRemovedIsReportedAndBothMarksStayOn) {
    NAutoRunClick();
    test::RefusingFileSystem refusing{files};
    refusing.unremovableFile = linkFile;
    // Only the location gets the refusing file system, and that is enough to make the removal
    // fail; the writer keeps working on the real one.
    const StorageLocation refusingLocation{folders, refusing};
    app.Dispatch([&] {
        AutoRunToggle(form.NNAutoRun, form.NAutoRun, kTrayMenuAutoRunArguments, "Dormivo2009",
                      refusingLocation, writer);
    });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "System Error.  Code: 5.\r\nAccess is denied.");
    EXPECT_TRUE(std::filesystem::exists(linkFile));
    EXPECT_TRUE(form.NAutoRun.Checked());
    EXPECT_TRUE(form.NNAutoRun.Checked());
}

TEST_F(StartupShortcutTest, MarksAtStartFollowOnlyTheFilesExistence) {
    // WriteBytes makes no folders, so the autostart folder has to exist first.
    std::filesystem::create_directory(temp.Path("autostart"));
    test::WriteBytes(linkFile, "not an entry at all");
    SetAutoRunMarks(form.NAutoRun, form.NNAutoRun, location, writer);
    EXPECT_TRUE(form.NAutoRun.Checked());
    EXPECT_TRUE(form.NNAutoRun.Checked());

    folders.executable = exeFolder + "Other.exe";  // another base name, another entry
    // The entry looked for is now Other.desktop, which does not exist, so marks that were on must
    // be cleared as well as set.
    SetAutoRunMarks(form.NAutoRun, form.NNAutoRun, location, writer);
    EXPECT_FALSE(form.NAutoRun.Checked());
    EXPECT_FALSE(form.NNAutoRun.Checked());
}

TEST_F(StartupShortcutTest, ALinkFileWithAnotherExtensionIsRefusedBeforeAnythingIsDone) {
    try {
        CreateShortcut(folders.executable, " -s", temp.Path("autostart/Dormivo.lnk"), "Dormivo2009",
                       writer);
        FAIL() << "no error";
    } catch (const Exception& error) {
        // The marks around DESKTOP are prime characters, not apostrophes, and are compared byte
        // for byte.
        EXPECT_EQ(error.Message(), "File Ext Must Be: ′′DESKTOP′′!");
    }
    // Writing an entry would have made the folder, so its absence shows that the extension is
    // checked first.
    EXPECT_FALSE(std::filesystem::exists(temp.Path("autostart")));

    // The extension's letter case does not matter.
    CreateShortcut(folders.executable, "", temp.Path("autostart/Dormivo.DESKTOP"), "Dormivo2009",
                   writer);
    // The file keeps the spelling it was given; the extension is not rewritten in lower case.
    EXPECT_TRUE(std::filesystem::exists(temp.Path("autostart/Dormivo.DESKTOP")));
}

}  // namespace
}  // namespace dormivo
