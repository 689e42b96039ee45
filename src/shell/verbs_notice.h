// SPDX-License-Identifier: MIT
// Tells the user, once at start, that this program does not take the
// verbs of its session (another Dormivo holds them, or there is no bus):
// scripts that drive "Dormivo" reach the other one, or none.
#pragma once

#include "shell/main_window.h"

namespace dormivo {

enum class VerbsUnavailable {
    No,
    NoChannel,      // no bus or channel to take them on
    HeldElsewhere,  // another program of this session holds them
};

// A balloon at the tray icon that says why, unless there is nothing to say.
void ShowVerbsNotice(TFmain& form, VerbsUnavailable why);

}  // namespace dormivo
