// The power back end the Linux program uses.
#pragma once

#include <memory>

#include "platform/os/power_system.h"

namespace dormivo::os {

// Set to "1", the program only prints each power request to standard error.
inline constexpr const char* kDryRunVariable = "DORMIVO_DRY_RUN";

// The dry run when DORMIVO_DRY_RUN is "1"; otherwise logind and the desktop
// on the user's system and session buses.
std::unique_ptr<PowerSystem> CreatePowerSystem();

}  // namespace dormivo::os
