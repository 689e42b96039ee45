#include "schedule/schedule_mode.h"

#include "schedule/schedule_fields.h"

namespace dormivo {

void ModeRadioClick(const ModePlaces& mode) {
    mode.mainItem.SetChecked(mode.radio.Checked());
    mode.trayItem.SetChecked(mode.radio.Checked());
    if (mode.radio.Checked()) FocusWhileShowing(mode.firstField);
}

void ModeItemClick(gui::TMenuItem& clicked, gui::TMenuItem& twin, gui::TRadioButton& radio) {
    clicked.SetChecked(!clicked.Checked());
    twin.SetChecked(clicked.Checked());
    // Checking the radio runs its click, which brings the focus along.
    radio.SetChecked(clicked.Checked());
}

}  // namespace dormivo
