// The one-key commands: one of the actions at once, outside any schedule,
// after a yes/no question while the confirmation switch is on. They keep no
// state and leave the scheduled task alone.
#pragma once

#include "platform/gui/application.h"
#include "platform/gui/menus.h"

namespace dormivo {

class PowerActions;

enum class OneKeyCommand { Shutdown, Reboot, LogOff, Hibernate, Lock, CloseMonitor, Sleep };

// While showHint (the main menu's switch) is checked, asks the command's
// question and goes on only on Yes. A log off that was confirmed is forced;
// one that was not asked lets running programs object. A refused log off
// or sleep is reported; the others stay silent.
void RunOneKeyCommand(OneKeyCommand command, const gui::TMenuItem& showHint,
                      gui::TApplication& application, PowerActions& power);

}  // namespace dormivo
