#include "storage/settings_file.h"

#include "storage/ini_file.h"

namespace dormivo {

namespace {

constexpr const char* kSection = "set";

struct RadioKey {
    const char* key;
    bool defaultValue;
    gui::TRadioButton& radio;
    gui::TMenuItem& mainItem;
    gui::TMenuItem& trayItem;
};

struct RadioKeys {
    RadioKey timing, timeCount, shutDown, logOff, reBoot, hibernation, lock, closeMonitor;
};

RadioKeys RadioKeysOf(const SettingsControls& c) {
    return {
        {"Timing", true, c.Rtiming, c.Ntiming, c.NNtiming},
        {"TimeCount", false, c.Rtimecount, c.Ntimecount, c.NNtimecount},
        {"ShutDown", true, c.RShutdown, c.NShutdown, c.NNShutdown},
        {"LogOff", false, c.RLogoff, c.NLogOff, c.NNlogoff},
        {"ReBoot", false, c.RReboot, c.NReboot, c.NNreboot},
        {"Hibernation", false, c.Rhibernation, c.NHibernation, c.NNHibernation},
        {"Lock", false, c.RLock, c.NLock, c.NNLock},
        {"CloseMonitor", false, c.RCloseMonitor, c.NcloseMonitor, c.NNCloseMonitor},
    };
}

void LoadRadio(const TTntIniFile& ini, const RadioKey& k) {
    k.radio.SetChecked(ini.ReadBool(kSection, k.key, k.defaultValue));
    k.mainItem.SetChecked(k.radio.Checked());
    k.trayItem.SetChecked(k.radio.Checked());
}

void SaveRadio(TTntIniFile& ini, const RadioKey& k) {
    ini.WriteBool(kSection, k.key, k.radio.Checked());
}

}  // namespace

std::string SettingsFileName(os::ShellFolders& folders) {
    return GetAppDataDir(folders) + ExtractFileNameNoExt(folders.ExecutablePath()) +
           os::kPathDelim + "set.ini";
}

void LoadSettings(const SettingsControls& c, const StorageLocation& location) {
    const TTntIniFile ini(SettingsFileName(location.Folders), location.Files);
    c.CBHour.SetText(ini.ReadString(kSection, "Hour", "0"));
    c.CBMinute.SetText(ini.ReadString(kSection, "Minute", "0"));
    // Any value outside the list leaves no unit selected and the box empty.
    c.CBUnit.SetItemIndex(ini.ReadInteger(kSection, "Unit", 0));
    c.CBCount.SetText(ini.ReadString(kSection, "Count", "1"));

    // Read order; a later true action key wins over an earlier one.
    const RadioKeys r = RadioKeysOf(c);
    for (const RadioKey* k : {&r.timing, &r.timeCount, &r.shutDown, &r.logOff, &r.reBoot,
                              &r.hibernation, &r.lock, &r.closeMonitor}) {
        LoadRadio(ini, *k);
    }

    c.NShowHint.SetChecked(ini.ReadBool(kSection, "ShowHint", true));
    c.NNShowHint.SetChecked(c.NShowHint.Checked());
}

void SaveSettings(const SettingsControls& c, const StorageLocation& location) {
    GetAppSettingsDir(location);
    TTntIniFile ini(SettingsFileName(location.Folders), location.Files);
    ini.WriteString(kSection, "Hour", c.CBHour.Text());
    ini.WriteString(kSection, "Minute", c.CBMinute.Text());
    ini.WriteString(kSection, "Count", c.CBCount.Text());
    ini.WriteInteger(kSection, "Unit", c.CBUnit.ItemIndex());

    // Write order: ReBoot before LogOff, unlike the read order.
    const RadioKeys r = RadioKeysOf(c);
    for (const RadioKey* k : {&r.timing, &r.timeCount, &r.shutDown, &r.reBoot, &r.logOff,
                              &r.hibernation, &r.lock, &r.closeMonitor}) {
        SaveRadio(ini, *k);
    }

    ini.WriteBool(kSection, "ShowHint", c.NShowHint.Checked());
    ini.UpdateFile();
}

}  // namespace dormivo
