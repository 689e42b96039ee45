// Action type and the confirmation switch, kept in step in three places.
#include "shell/main_window.h"

namespace dormivo {

void TFmain::RShutdownClick(TObject*) {}
void TFmain::RRebootClick(TObject*) {}
void TFmain::RLogoffClick(TObject*) {}
void TFmain::RhibernationClick(TObject*) {}
void TFmain::RLockClick(TObject*) {}
void TFmain::RCloseMonitorClick(TObject*) {}
void TFmain::NShutdownClick(TObject*) {}
void TFmain::NRebootClick(TObject*) {}
void TFmain::NlogOffClick(TObject*) {}
void TFmain::NHibernationClick(TObject*) {}
void TFmain::NLockClick(TObject*) {}
void TFmain::NCloseMonitorClick(TObject*) {}
void TFmain::NNShutdownClick(TObject*) {}
void TFmain::NNReBootClick(TObject*) {}
void TFmain::NNLogoffClick(TObject*) {}
void TFmain::NNHibernationClick(TObject*) {}
void TFmain::NNLockClick(TObject*) {}
void TFmain::NNCloseMonitorClick(TObject*) {}
void TFmain::NShowHintClick(TObject*) {}
void TFmain::NNShowHintClick(TObject*) {}

}  // namespace dormivo
