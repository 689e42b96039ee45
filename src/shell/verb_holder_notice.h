// Tells the user, once at start, that this copy of the program does not
// take the verbs: another copy in the same desktop session holds them, so a
// script's --in, --at, --stop and --status reach that one, not this window.
#pragma once

#include <cstdint>

#include "shell/main_window.h"

namespace dormivo {

// A balloon at the tray icon, and a line on standard error naming the
// process that holds the verbs (0: not known).
void ShowVerbHolderNotice(TFmain& form, std::int64_t holderProcessId);

}  // namespace dormivo
