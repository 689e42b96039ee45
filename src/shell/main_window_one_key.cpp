// One-key commands: the six actions at once, after an optional question.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::NShutdownKeyClick(TObject*) {}
void TFmain::NReBootKeyClick(TObject*) {}
void TFmain::NLogOffKeyClick(TObject*) {}
void TFmain::NHibernationKeyClick(TObject*) {}
void TFmain::NLockKeyClick(TObject*) {}
void TFmain::NCloseMonitorkeyClick(TObject*) {}

}  // namespace dormivo
