// Start-up and tear-down of the main window, and the Exit commands.
#include <cstdio>

#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "shell/main_window.h"
#include "storage/startup_shortcut.h"

namespace dormivo {

SettingsControls TFmain::Settings() {
    return SettingsControls{.CBHour = CBHour,
                            .CBMinute = CBMinute,
                            .CBCount = CBCount,
                            .CBUnit = CBUnit,
                            .choices = choices_,
                            .NShowHint = NShowHint,
                            .NNShowHint = NNShowHint,
                            .Language = &ChosenLanguage};
}

StorageLocation TFmain::Location() const { return {storage_->Folders, storage_->Files}; }

void TFmain::TntFormCreate(TObject*) {
    FormatSettings& formats = GlobalFormatSettings();
    formats.DateSeparator = '-';
    formats.ShortDateFormat = "yyyy-mm-dd";
    formats.LongDateFormat = "yyyy-mm-dd";
    task_.SetTargetTime(0);
    DateTimePicker1.SetDate(Now(clock_));
    if (storage_) {
        LoadSettings(Settings(), Location());
        SetAutoRunMarks(NAutoRun, NNAutoRun, Location(), storage_->Shortcuts);
    }
    // Exactly "-s" as the first argument starts in the tray only.
    if (Application().ParamStr(1) == "-s") SetWindowState(gui::TWindowState::wsMinimized);
}

void TFmain::TntFormDestroy(TObject*) {
    if (storage_) SaveSettings(Settings(), Location());
    TrayIcon1.SetVisible(false);
}

void TFmain::KeepSettingsAtAbruptEnd() noexcept {
    if (!storage_) return;
    try {
        SaveSettings(Settings(), Location());
    } catch (const Exception& error) {
        std::fprintf(stderr, "Dormivo: the settings were not saved: %s\n", error.Message().c_str());
    } catch (...) {
        std::fputs("Dormivo: the settings were not saved.\n", stderr);
    }
}

void TFmain::NExitClick(TObject*) { Application().Terminate(); }

void TFmain::NNExitClick(TObject*) { Application().Terminate(); }

}  // namespace dormivo
