// Action type and the confirmation switch, kept in step in three places.
#include "power/action_type.h"
#include "shell/main_window.h"

namespace dormivo {

// The tick reads the action at the due second and in the warning.
void TFmain::ActionRadioChanged(const gui::TRadioButton& radio, gui::TMenuItem& mainItem,
                                gui::TMenuItem& trayItem) {
    ActionRadioClick(radio, mainItem, trayItem);
    TimerTime.TickSoon();
}

void TFmain::ActionItemChanged(gui::TMenuItem& clicked, gui::TMenuItem& twin,
                               gui::TRadioButton& radio) {
    ActionItemClick(clicked, twin, radio);
    TimerTime.TickSoon();
}

void TFmain::RShutdownClick(TObject*) { ActionRadioChanged(RShutdown, NShutdown, NNShutdown); }
void TFmain::RRebootClick(TObject*) { ActionRadioChanged(RReboot, NReboot, NNreboot); }
void TFmain::RLogoffClick(TObject*) { ActionRadioChanged(RLogoff, NLogOff, NNlogoff); }
void TFmain::RhibernationClick(TObject*) {
    ActionRadioChanged(Rhibernation, NHibernation, NNHibernation);
}
void TFmain::RLockClick(TObject*) { ActionRadioChanged(RLock, NLock, NNLock); }
void TFmain::RCloseMonitorClick(TObject*) {
    ActionRadioChanged(RCloseMonitor, NcloseMonitor, NNCloseMonitor);
}

void TFmain::NShutdownClick(TObject*) { ActionItemChanged(NShutdown, NNShutdown, RShutdown); }
void TFmain::NRebootClick(TObject*) { ActionItemChanged(NReboot, NNreboot, RReboot); }
void TFmain::NlogOffClick(TObject*) { ActionItemChanged(NLogOff, NNlogoff, RLogoff); }
void TFmain::NHibernationClick(TObject*) {
    ActionItemChanged(NHibernation, NNHibernation, Rhibernation);
}
void TFmain::NLockClick(TObject*) { ActionItemChanged(NLock, NNLock, RLock); }
void TFmain::NCloseMonitorClick(TObject*) {
    ActionItemChanged(NcloseMonitor, NNCloseMonitor, RCloseMonitor);
}

void TFmain::NNShutdownClick(TObject*) { ActionItemChanged(NNShutdown, NShutdown, RShutdown); }
void TFmain::NNReBootClick(TObject*) { ActionItemChanged(NNreboot, NReboot, RReboot); }
void TFmain::NNLogoffClick(TObject*) { ActionItemChanged(NNlogoff, NLogOff, RLogoff); }
void TFmain::NNHibernationClick(TObject*) {
    ActionItemChanged(NNHibernation, NHibernation, Rhibernation);
}
void TFmain::NNLockClick(TObject*) { ActionItemChanged(NNLock, NLock, RLock); }
void TFmain::NNCloseMonitorClick(TObject*) {
    ActionItemChanged(NNCloseMonitor, NcloseMonitor, RCloseMonitor);
}

void TFmain::NShowHintClick(TObject*) { ConfirmationSwitchClick(NShowHint, NNShowHint); }
void TFmain::NNShowHintClick(TObject*) { ConfirmationSwitchClick(NNShowHint, NShowHint); }

}  // namespace dormivo
