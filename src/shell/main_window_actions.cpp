// Action type and the confirmation switch, kept in step in three places.
#include "platform/rtl/exceptions.h"
#include "power/action_type.h"
#include "shell/main_window.h"

namespace dormivo {

// Finds the choice by the clicked control itself. A sender that no choice shows raises an
// exception, so callers use the reference without a null test.
const Choice& TFmain::ChoiceOf(const TObject* place) const {
    const Choice* choice = ChoiceShownBy(choices_, place);
    if (!choice) throw Exception("not a place of a choice");
    return *choice;
}

// The tick reads the action at the due second and in the warning.
void TFmain::ActionRadioChanged(const TObject* radio) {
    const Choice& choice = ChoiceOf(radio);
    ActionRadioClick(choice.radio, choice.mainItem, choice.trayItem);
    TimerTime.TickSoon();
}

// One path for both menus: the clicked item goes first, its twin in the other menu second, the
// radio last. A click on NNLock passes NNLock, NLock, RLock.
void TFmain::ActionItemChanged(const TObject* item) {
    const Choice& choice = ChoiceOf(item);
    // Compared by address. Whatever is not the main item counts as the tray item, so only menu
    // items may be passed in, not a radio.
    const bool main = item == &choice.mainItem;
    ActionItemClick(main ? choice.mainItem : choice.trayItem,
                    main ? choice.trayItem : choice.mainItem, choice.radio);
    TimerTime.TickSoon();
}

// The action comes from Sender, not from the handler's name, so each handler must be called with
// the control that was clicked.
void TFmain::RShutdownClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RRebootClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RLogoffClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RhibernationClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RLockClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RCloseMonitorClick(TObject* Sender) { ActionRadioChanged(Sender); }
void TFmain::RSleepClick(TObject* Sender) { ActionRadioChanged(Sender); }

void TFmain::NShutdownClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NRebootClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NlogOffClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NHibernationClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NLockClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NCloseMonitorClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NSleepClick(TObject* Sender) { ActionItemChanged(Sender); }

void TFmain::NNShutdownClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNReBootClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNLogoffClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNHibernationClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNLockClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNCloseMonitorClick(TObject* Sender) { ActionItemChanged(Sender); }
void TFmain::NNSleepClick(TObject* Sender) { ActionItemChanged(Sender); }

// The clicked switch goes first and its twin second. The one-key commands read NShowHint alone, so
// a tray click has to reach it to have an effect there.
void TFmain::NShowHintClick(TObject*) { ConfirmationSwitchClick(NShowHint, NNShowHint); }
void TFmain::NNShowHintClick(TObject*) { ConfirmationSwitchClick(NNShowHint, NShowHint); }

}  // namespace dormivo
