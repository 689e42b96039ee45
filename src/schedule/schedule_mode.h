// The schedule mode in its three places: a radio button in the window, a
// radio item in the main menu and one in the tray menu. Each place copies its
// new state to the others; none is the master.
#pragma once

#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo {

struct ModePlaces {
    gui::TRadioButton& radio;
    gui::TMenuItem& mainItem;
    gui::TMenuItem& trayItem;
    // Where the user goes on when the mode is chosen in the showing window.
    gui::TWinControl& firstField;
};

// The mode's radio became checked: both menus follow it (the other mode's
// items clear themselves), and while the window is showing the focus moves
// to the mode's first field.
void ModeRadioClick(const ModePlaces& mode);

// A mode item was clicked: it toggles, and its twin in the other menu and
// the radio take its new state. Clicking the checked item therefore leaves
// no mode selected anywhere.
void ModeItemClick(gui::TMenuItem& clicked, gui::TMenuItem& twin, gui::TRadioButton& radio);

}  // namespace dormivo
