// The action type in its three places (a radio button in the window, a radio
// item in the main menu and one in the tray menu), and the confirmation
// switch of the one-key commands with its tray twin. Each place copies its
// new state to the others; none is the master. Nothing here moves the focus.
#pragma once

#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo {

// An action radio became checked: both menus follow it, and their radio
// groups clear the previous type's items.
void ActionRadioClick(const gui::TRadioButton& radio, gui::TMenuItem& mainItem,
                      gui::TMenuItem& trayItem);

// An action item was clicked: it toggles, and its twin in the other menu and
// the radio take its new state. Clicking the checked item therefore leaves
// no action type selected anywhere.
void ActionItemClick(gui::TMenuItem& clicked, gui::TMenuItem& twin, gui::TRadioButton& radio);

// A confirmation item was clicked: it toggles and its twin follows.
void ConfirmationSwitchClick(gui::TMenuItem& clicked, gui::TMenuItem& twin);

}  // namespace dormivo
