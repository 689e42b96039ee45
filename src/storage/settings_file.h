// The settings file set.ini: read into the schedule fields, the mode and
// action radio buttons with their menu twins and the confirmation switch
// when the main window is created, written back when it is destroyed.
#pragma once

#include <string>

#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "storage/choices.h"
#include "storage/get_path.h"

namespace dormivo {

// The controls and menu items the settings are kept in.
struct SettingsControls {
    gui::TComboBox& CBHour;
    gui::TComboBox& CBMinute;
    gui::TComboBox& CBCount;
    gui::TComboBox& CBUnit;
    Choices choices;
    gui::TMenuItem& NShowHint;
    gui::TMenuItem& NNShowHint;
    // The language chosen from a Language menu, empty while none was; null
    // where no language is kept.
    std::string* Language = nullptr;
    // The daily box, its days as a text and the running daily task (empty:
    // none); null where they are not kept.
    gui::TCheckBox* Daily = nullptr;
    std::string* Days = nullptr;
    std::string* DailyTask = nullptr;
};

// Application-data folder + executable base name + separator + "set.ini".
std::string SettingsFileName(os::ShellFolders& folders);

// Never fails: a missing folder, file, section or key, or a value that does
// not convert, gives that key's default. Creates nothing. Setting a radio
// button checked runs its OnClick; both menu twins then follow the button.
void LoadSettings(const SettingsControls& controls, const StorageLocation& location);

// Creates the settings folder when missing (EInOutError when that fails),
// then writes every key in one replace of the file; EIniFileException when
// the file cannot be written, the old file then staying whole.
void SaveSettings(const SettingsControls& controls, const StorageLocation& location);

}  // namespace dormivo
