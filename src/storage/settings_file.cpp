#include "storage/settings_file.h"

#include "storage/ini_file.h"
#include "storage/settings_keys.h"

namespace dormivo {

namespace {

using namespace settings_keys;

struct RadioKey {
    const Key<bool>& key;
    gui::TRadioButton& radio;
    gui::TMenuItem& mainItem;
    gui::TMenuItem& trayItem;
};

struct RadioKeys {
    RadioKey timing, timeCount, shutDown, logOff, reBoot, hibernation, lock, closeMonitor;
};

RadioKeys RadioKeysOf(const SettingsControls& c) {
    return {
        {kTiming, c.Rtiming, c.Ntiming, c.NNtiming},
        {kTimeCount, c.Rtimecount, c.Ntimecount, c.NNtimecount},
        {kShutDown, c.RShutdown, c.NShutdown, c.NNShutdown},
        {kLogOff, c.RLogoff, c.NLogOff, c.NNlogoff},
        {kReBoot, c.RReboot, c.NReboot, c.NNreboot},
        {kHibernation, c.Rhibernation, c.NHibernation, c.NNHibernation},
        {kLock, c.RLock, c.NLock, c.NNLock},
        {kCloseMonitor, c.RCloseMonitor, c.NcloseMonitor, c.NNCloseMonitor},
    };
}

void LoadRadio(const TTntIniFile& ini, const RadioKey& k) {
    k.radio.SetChecked(ini.ReadBool(kSection, k.key.name, k.key.defaultValue));
    k.mainItem.SetChecked(k.radio.Checked());
    k.trayItem.SetChecked(k.radio.Checked());
}

void SaveRadio(TTntIniFile& ini, const RadioKey& k) {
    ini.WriteBool(kSection, k.key.name, k.radio.Checked());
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
    const RadioKeys r = RadioKeysOf(c);
    for (const RadioKey* k : {&r.timing, &r.timeCount, &r.shutDown, &r.logOff, &r.reBoot,
                              &r.hibernation, &r.lock, &r.closeMonitor}) {
        LoadRadio(ini, *k);
    }

    c.NShowHint.SetChecked(ini.ReadBool(kSection, kShowHint.name, kShowHint.defaultValue));
    c.NNShowHint.SetChecked(c.NShowHint.Checked());
}

void SaveSettings(const SettingsControls& c, const StorageLocation& location) {
    GetAppSettingsDir(location);
    TTntIniFile ini(SettingsFileName(location.Folders), location.Files);
    ini.WriteString(kSection, kHour.name, c.CBHour.Text());
    ini.WriteString(kSection, kMinute.name, c.CBMinute.Text());
    ini.WriteString(kSection, kCount.name, c.CBCount.Text());
    ini.WriteInteger(kSection, kUnit.name, c.CBUnit.ItemIndex());

    // Write order (kNamesInWriteOrder): ReBoot before LogOff, unlike the read order.
    const RadioKeys r = RadioKeysOf(c);
    for (const RadioKey* k : {&r.timing, &r.timeCount, &r.shutDown, &r.reBoot, &r.logOff,
                              &r.hibernation, &r.lock, &r.closeMonitor}) {
        SaveRadio(ini, *k);
    }

    ini.WriteBool(kSection, kShowHint.name, c.NShowHint.Checked());
    ini.UpdateFile();
}

}  // namespace dormivo
