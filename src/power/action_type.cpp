/*
 * Keeps a radio button and its two menu items in step by copying the checked state from the
 * control that changed. The item handlers toggle the clicked item first, because the others copy
 * its new state.
 */
#include "power/action_type.h"

namespace dormivo {

void ActionRadioClick(const gui::TRadioButton& radio, gui::TMenuItem& mainItem,
                      gui::TMenuItem& trayItem) {
    mainItem.SetChecked(radio.Checked());
    trayItem.SetChecked(radio.Checked());
}

void ActionItemClick(gui::TMenuItem& clicked, gui::TMenuItem& twin, gui::TRadioButton& radio) {
    clicked.SetChecked(!clicked.Checked());
    twin.SetChecked(clicked.Checked());
    radio.SetChecked(clicked.Checked());
}

void ConfirmationSwitchClick(gui::TMenuItem& clicked, gui::TMenuItem& twin) {
    clicked.SetChecked(!clicked.Checked());
    twin.SetChecked(clicked.Checked());
}

}  // namespace dormivo
