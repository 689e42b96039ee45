// Autorun: the startup entry switched from either menu.
#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "storage/startup_shortcut.h"

namespace dormivo {

// The storage test must come first, because Location() dereferences storage_ unchecked.
void TFmain::NAutoRunClick(TObject*) {
    if (!storage_) return;
    AutoRunToggle(NAutoRun, NNAutoRun, kMainMenuAutoRunArguments, Application().Title(), Location(),
                  storage_->Shortcuts);
}

// The same toggle with the two items swapped and the tray menu's own arguments.
void TFmain::NNAutoRunClick(TObject*) {
    if (!storage_) return;
    AutoRunToggle(NNAutoRun, NAutoRun, kTrayMenuAutoRunArguments, Application().Title(), Location(),
                  storage_->Shortcuts);
}

}  // namespace dormivo
