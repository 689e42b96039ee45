#include "storage/settings_file.h"

#include "storage/ini_file.h"
#include "storage/settings_keys.h"

namespace dormivo {

namespace {

using namespace settings_keys;

void LoadChoice(const TTntIniFile& ini, const Choice& choice) {
    const settings_keys::Key<bool>& key = choice.kind.key;
    choice.radio.SetChecked(ini.ReadBool(kSection, key.name, key.defaultValue));
    choice.mainItem.SetChecked(choice.radio.Checked());
    choice.trayItem.SetChecked(choice.radio.Checked());
}

// Keys that older files lack are written only once they hold something
// other than their default, or where the file has them already: the file of
// someone who never used them stays as it was.
void WriteNewerKey(TTntIniFile& ini, const char* name, const std::string& value,
                   const std::string& defaultValue) {
    constexpr const char* kAbsent = "\x01";
    if (value == defaultValue && ini.ReadString(kSection, name, kAbsent) == kAbsent) return;
    ini.WriteString(kSection, name, value);
}

}  // namespace

std::string SettingsFileName(os::ShellFolders& folders) {
    return GetAppDataDir(folders) + ExtractFileNameNoExt(folders.ExecutablePath()) +
           os::kPathDelim + "set.ini";
}

void LoadSettings(const SettingsControls& c, const StorageLocation& location) {
    const TTntIniFile ini(SettingsFileName(location.Folders), location.Files);
    c.CBHour.SetText(ini.ReadString(kSection, kHour.name, kHour.defaultValue));
    c.CBMinute.SetText(ini.ReadString(kSection, kMinute.name, kMinute.defaultValue));
    // Any value outside the list leaves no unit selected and the box empty.
    c.CBUnit.SetItemIndex(ini.ReadInteger(kSection, kUnit.name, kUnit.defaultValue));
    c.CBCount.SetText(ini.ReadString(kSection, kCount.name, kCount.defaultValue));

    // Read order; a later true action key wins over an earlier one.
    for (const Choice& choice : c.choices) LoadChoice(ini, choice);

    c.NShowHint.SetChecked(ini.ReadBool(kSection, kShowHint.name, kShowHint.defaultValue));
    c.NNShowHint.SetChecked(c.NShowHint.Checked());
    if (c.Language) *c.Language = ini.ReadString(kSection, kLanguage.name, kLanguage.defaultValue);
    if (c.Daily) c.Daily->SetChecked(ini.ReadBool(kSection, kDaily.name, kDaily.defaultValue));
    if (c.Days) *c.Days = ini.ReadString(kSection, kDays.name, kDays.defaultValue);
    if (c.DailyTask)
        *c.DailyTask = ini.ReadString(kSection, kDailyTask.name, kDailyTask.defaultValue);
}

void SaveSettings(const SettingsControls& c, const StorageLocation& location) {
    GetAppSettingsDir(location);
    TTntIniFile ini(SettingsFileName(location.Folders), location.Files);
    ini.WriteString(kSection, kHour.name, c.CBHour.Text());
    ini.WriteString(kSection, kMinute.name, c.CBMinute.Text());
    ini.WriteString(kSection, kCount.name, c.CBCount.Text());
    ini.WriteInteger(kSection, kUnit.name, c.CBUnit.ItemIndex());

    // Write order (kNamesInWriteOrder): ReBoot before LogOff, unlike the read order.
    for (std::string_view name : kNamesInWriteOrder) {
        for (const Choice& choice : c.choices)
            if (name == choice.kind.key.name)
                ini.WriteBool(kSection, std::string(name), choice.radio.Checked());
    }

    ini.WriteBool(kSection, kShowHint.name, c.NShowHint.Checked());
    if (c.Language && !c.Language->empty()) ini.WriteString(kSection, kLanguage.name, *c.Language);
    if (c.Daily)
        WriteNewerKey(ini, kDaily.name, c.Daily->Checked() ? "1" : "0",
                      kDaily.defaultValue ? "1" : "0");
    if (c.Days) WriteNewerKey(ini, kDays.name, *c.Days, kDays.defaultValue);
    if (c.DailyTask) WriteNewerKey(ini, kDailyTask.name, *c.DailyTask, kDailyTask.defaultValue);
    ini.UpdateFile();
}

}  // namespace dormivo
