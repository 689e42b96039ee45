// The language command: retranslates every window from a language file.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NEnglishClick(TObject*) {}

}  // namespace dormivo
