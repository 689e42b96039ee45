// Both windows built as the program builds them, with their files in
// memory and the program at /opt/dormivo/dormivo.
#pragma once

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

namespace dormivo::test {

// Refuses each save with an access error and finds no link on load, so tests using this fixture
// cannot create a shortcut.
class NoShortcuts : public os::ShortcutWriter {
public:
    std::string LinkExtension() const override { return ".lnk"; }
    std::optional<os::SystemError> Save(const os::ShellLink&, const std::string&) override {
        return os::SystemError{os::kErrorAccessDenied, "Access is denied."};
    }
    std::optional<os::ShellLink> Load(const std::string&) override { return std::nullopt; }
};

// The order of the members matters: the application takes the dialogs, the storage takes the
// folders, files and shortcuts, and the main window takes the application and the storage. Each
// must be declared before its user, so that it is built earlier and destroyed later.
class LanguageWindowFixture : public ::testing::Test {
protected:
    FakeClock clock;
    FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    RecordingPowerSystem power;
    FakeShellFolders folders;
    MemoryFiles files;
    NoShortcuts shortcuts;
    DesktopStorage storage{folders, files, shortcuts};
    TFmain Fmain{app, clock, power, &storage};
    TFAbout FAbout{app};
    // The executable's folder and its Language folder.
    const std::string folderA = RootedPath({"opt", "dormivo"}) + os::kPathDelim;
    // Built from folderA, so it must stay below it. On Linux it comes to /opt/dormivo/Language/.
    const std::string folderB = folderA + "Language" + os::kPathDelim;

    // The command line tells the program which folder it runs from, and so where language files
    // are searched. The about box is a separate object and has to be linked to the main window by
    // hand.
    LanguageWindowFixture() {
        app.SetCommandLine({folderA + "dormivo"});
        Fmain.FAbout = &FAbout;
    }
};

}  // namespace dormivo::test
