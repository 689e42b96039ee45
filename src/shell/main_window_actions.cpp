// Action type and the confirmation switch, kept in step in three places.
#include "power/action_type.h"
#include "shell/main_window.h"

namespace dormivo {

void TFmain::RShutdownClick(TObject*) { ActionRadioClick(RShutdown, NShutdown, NNShutdown); }
void TFmain::RRebootClick(TObject*) { ActionRadioClick(RReboot, NReboot, NNreboot); }
void TFmain::RLogoffClick(TObject*) { ActionRadioClick(RLogoff, NLogOff, NNlogoff); }
void TFmain::RhibernationClick(TObject*) {
    ActionRadioClick(Rhibernation, NHibernation, NNHibernation);
}
void TFmain::RLockClick(TObject*) { ActionRadioClick(RLock, NLock, NNLock); }
void TFmain::RCloseMonitorClick(TObject*) {
    ActionRadioClick(RCloseMonitor, NcloseMonitor, NNCloseMonitor);
}

void TFmain::NShutdownClick(TObject*) { ActionItemClick(NShutdown, NNShutdown, RShutdown); }
void TFmain::NRebootClick(TObject*) { ActionItemClick(NReboot, NNreboot, RReboot); }
void TFmain::NlogOffClick(TObject*) { ActionItemClick(NLogOff, NNlogoff, RLogoff); }
void TFmain::NHibernationClick(TObject*) {
    ActionItemClick(NHibernation, NNHibernation, Rhibernation);
}
void TFmain::NLockClick(TObject*) { ActionItemClick(NLock, NNLock, RLock); }
void TFmain::NCloseMonitorClick(TObject*) {
    ActionItemClick(NcloseMonitor, NNCloseMonitor, RCloseMonitor);
}

void TFmain::NNShutdownClick(TObject*) { ActionItemClick(NNShutdown, NShutdown, RShutdown); }
void TFmain::NNReBootClick(TObject*) { ActionItemClick(NNreboot, NReboot, RReboot); }
void TFmain::NNLogoffClick(TObject*) { ActionItemClick(NNlogoff, NLogOff, RLogoff); }
void TFmain::NNHibernationClick(TObject*) {
    ActionItemClick(NNHibernation, NHibernation, Rhibernation);
}
void TFmain::NNLockClick(TObject*) { ActionItemClick(NNLock, NLock, RLock); }
void TFmain::NNCloseMonitorClick(TObject*) {
    ActionItemClick(NNCloseMonitor, NcloseMonitor, RCloseMonitor);
}

void TFmain::NShowHintClick(TObject*) { ConfirmationSwitchClick(NShowHint, NNShowHint); }
void TFmain::NNShowHintClick(TObject*) { ConfirmationSwitchClick(NNShowHint, NShowHint); }

}  // namespace dormivo
