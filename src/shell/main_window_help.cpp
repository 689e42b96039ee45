// Help text and the About dialog.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NHelpsClick(TObject*) {}
void TFmain::NAboutClick(TObject*) {}

}  // namespace dormivo
