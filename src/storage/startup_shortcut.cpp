/*
 * Turns autorun on and off by writing or deleting one link file. Its path is put together from the
 * Startup folder, the executable's base name and the platform's link extension, and the same path
 * serves the writing, the deletion and the existence check. No separate on/off state is stored:
 * the menu marks are recomputed from the disk. AutoRunToggle drives the other functions, and a
 * failure leaves it as an exception once the marks have been set again.
 */
#include "storage/startup_shortcut.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/os_error.h"

namespace dormivo {

namespace {

// Changes ASCII letters only, so the bytes of a UTF-8 name pass through as they are and the result
// does not depend on the locale.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

void CreateShortcut(const std::string& target, std::string_view arguments,
                    const std::string& linkFile, const std::string& description,
                    os::ShortcutWriter& writer) {
    const std::string wanted = UpperCase(writer.LinkExtension());
    // Both sides are upper-cased, so "a.lnk" and "a.LNK" pass alike. The extension carries its
    // dot, which substr(1) drops for the message: ".LNK" is shown as "LNK".
    if (UpperCase(ExtractFileExt(linkFile)) != wanted) {
        throw Exception("File Ext Must Be: ′′" + wanted.substr(1) + "′′!");
    }
    // Save returns a failure only when something went wrong. The target's own folder is passed
    // along with it as the folder to start in.
    if (const auto failure = writer.Save(
            {target, std::string(arguments), ExtractFilePath(target), description}, linkFile)) {
        RaiseOSError(failure->code, failure->text);
    }
}

std::string StartupShortcutFile(os::ShellFolders& folders, const os::ShortcutWriter& writer) {
    return GetStartupDir(folders) + ExtractFileNameNoExt(folders.ExecutablePath()) +
           writer.LinkExtension();
}

bool StartupShortcutExists(const StorageLocation& location, const os::ShortcutWriter& writer) {
    return location.Files.FileExists(StartupShortcutFile(location.Folders, writer));
}

void SetAutoRunMarks(gui::TMenuItem& NAutoRun, gui::TMenuItem& NNAutoRun,
                     const StorageLocation& location, const os::ShortcutWriter& writer) {
    const bool exists = StartupShortcutExists(location, writer);
    NAutoRun.SetChecked(exists);
    NNAutoRun.SetChecked(exists);
}

void AutoRunToggle(gui::TMenuItem& clicked, gui::TMenuItem& twin, std::string_view arguments,
                   const std::string& description, const StorageLocation& location,
                   os::ShortcutWriter& writer) {
    // A click does not toggle a menu item by itself, so the new state is the opposite of the mark
    // as it stands now.
    const bool switchOn = !clicked.Checked();
    clicked.SetChecked(switchOn);
    twin.SetChecked(switchOn);
    // Whatever happens below, both marks end up showing what is on disk: a
    // mark that says on while nothing starts, or off while the program
    // still starts at every log-on, is worse than the error box.
    struct MarksFromDisk {
        gui::TMenuItem& clicked;
        gui::TMenuItem& twin;
        const StorageLocation& location;
        const os::ShortcutWriter& writer;
        // Runs on a normal return and while an exception unwinds alike. The guard is set up before
        // the path is built, so a failure there resets the marks too.
        ~MarksFromDisk() { SetAutoRunMarks(clicked, twin, location, writer); }
    } marksFromDisk{clicked, twin, location, writer};
    const std::string linkFile = StartupShortcutFile(location.Folders, writer);
    if (switchOn) {
        CreateShortcut(location.Folders.ExecutablePath(), arguments, linkFile, description, writer);
    } else if (location.Files.FileExists(linkFile) && !location.Files.RemoveFile(linkFile)) {
        // Reached only when the link existed and could not be removed; a link that is already gone
        // counts as switched off.
        const os::SystemError failure = location.Files.LastError();
        RaiseOSError(failure.code, failure.text);
    }
}

}  // namespace dormivo
