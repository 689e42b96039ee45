// The power back end the Linux program uses.
#pragma once

#include <memory>

#include "platform/os/dry_run_power_system.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

// Set (see DryRunRequested), the program only prints each power request to
// standard error.
inline constexpr const char* kDryRunVariable = kDryRunVariableName.data();

// The dry run when DORMIVO_DRY_RUN asks for one; otherwise logind and the desktop
// on the user's system and session buses.
std::unique_ptr<PowerSystem> CreatePowerSystem();

}  // namespace dormivo::os
