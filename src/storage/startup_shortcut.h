// Autorun: a shortcut to the program in the user's Startup folder, named
// after the executable. The two check items NAutoRun and NNAutoRun show
// whether it exists; toggling either writes or deletes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/menus.h"
#include "platform/os/shortcut_writer.h"
#include "storage/get_path.h"

namespace dormivo {

// Written from the main menu the program starts hidden in the tray at
// log-on; from the tray menu it starts with its window shown.
inline constexpr std::string_view kMainMenuAutoRunArguments = " -s";
inline constexpr std::string_view kTrayMenuAutoRunArguments = "";

// Writes a shortcut that starts target with arguments in target's folder.
// Raises "File Ext Must Be: ′′LNK′′!" (the platform's extension, upper case)
// before anything else when linkFile has another extension, and the
// system's error (EOSError) when the shortcut could not be saved.
void CreateShortcut(const std::string& target, std::string_view arguments,
                    const std::string& linkFile, const std::string& description,
                    os::ShortcutWriter& writer);

// Startup folder + executable base name + the platform's link extension.
std::string StartupShortcutFile(os::ShellFolders& folders, const os::ShortcutWriter& writer);
bool StartupShortcutExists(const StorageLocation& location, const os::ShortcutWriter& writer);

// At start: both marks show whether the shortcut file exists.
void SetAutoRunMarks(gui::TMenuItem& NAutoRun, gui::TMenuItem& NNAutoRun,
                     const StorageLocation& location, const os::ShortcutWriter& writer);

// A click on one of the twins: its mark flips and the twin copies it; then
// the shortcut is written with these arguments and the description, or
// deleted when it exists. A failed write or deletion raises the system's
// error (EOSError); either way both marks then show whether the file exists.
void AutoRunToggle(gui::TMenuItem& clicked, gui::TMenuItem& twin, std::string_view arguments,
                   const std::string& description, const StorageLocation& location,
                   os::ShortcutWriter& writer);

}  // namespace dormivo
