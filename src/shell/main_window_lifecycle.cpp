// Start-up and tear-down of the main window, and the Exit commands.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::TntFormCreate(TObject*) {}
void TFmain::TntFormDestroy(TObject*) {}
void TFmain::NExitClick(TObject*) {}
void TFmain::NNExitClick(TObject*) {}

}  // namespace dormivo
