// Autorun: the startup entry switched from either menu.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NAutoRunClick(TObject*) {}
void TFmain::NNAutoRunClick(TObject*) {}

}  // namespace dormivo
