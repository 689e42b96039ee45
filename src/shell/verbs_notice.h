// SPDX-License-Identifier: MIT
// Tells the user, once at start, that this program does not take the
// verbs of its session (another Dormivo holds them, or there is no bus):
// scripts that drive "Dormivo" reach the other one, or none.
#pragma once

#include <string>

#include "shell/main_window.h"

namespace dormivo {

// A balloon at the tray icon; why is the system's own words.
void ShowVerbsNotice(TFmain& form, const std::string& why);

}  // namespace dormivo
