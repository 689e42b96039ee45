// Tells the user, once at start, that the power actions of this run are
// only printed: someone who set DORMIVO_DRY_RUN by mistake must not think an
// action ran.
#pragma once

#include "platform/os/power_system.h"
#include "shell/main_window.h"

namespace dormivo {

// A balloon at the tray icon, and "(演示)" after the main window's title,
// when the power back end is a dry run.
void ShowDryRunNotice(TFmain& form, const os::PowerSystem& power);

}  // namespace dormivo
