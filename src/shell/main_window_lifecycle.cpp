// Start-up and tear-down of the main window, and the Exit commands.
#include "platform/gui/application.h"
#include "shell/main_window.h"

namespace dormivo {

void TFmain::TntFormCreate(TObject*) {
    FormatSettings& formats = GlobalFormatSettings();
    formats.DateSeparator = '-';
    formats.ShortDateFormat = "yyyy-mm-dd";
    formats.LongDateFormat = "yyyy-mm-dd";
    task_.SetTargetTime(0);
    DateTimePicker1.SetDate(Now(clock_));
    // Exactly "-s" as the first argument starts in the tray only.
    if (Application().ParamStr(1) == "-s") SetWindowState(gui::TWindowState::wsMinimized);
}

void TFmain::TntFormDestroy(TObject*) { TrayIcon1.SetVisible(false); }

void TFmain::NExitClick(TObject*) { Application().Terminate(); }

void TFmain::NNExitClick(TObject*) { Application().Terminate(); }

}  // namespace dormivo
