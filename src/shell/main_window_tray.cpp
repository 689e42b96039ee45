// Tray presence: hiding to the tray, showing again, the tooltip.
#include "shell/main_window.h"

namespace dormivo {

bool TFmain::WMSysCommand(std::uintptr_t) { return false; }
void TFmain::TrayIcon1Click(TObject*) {}
void TFmain::TrayIcon1DblClick(TObject*) {}
void TFmain::NNShowWindowClick(TObject*) {}
void TFmain::TrayIcon1MouseMove(TObject*, int, int) {}

}  // namespace dormivo
