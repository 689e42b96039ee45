// The power back end the Windows program uses.
#pragma once

#include <memory>

#include "platform/os/windows/win32_power_system.h"

namespace dormivo::os {

// Set (see DryRunRequested), the program only prints each power request to
// standard error.
inline constexpr const wchar_t* kDryRunVariable = L"DORMIVO_DRY_RUN";

// The dry run when DORMIVO_DRY_RUN asks for one; otherwise the Windows API, with
// the program's windows for the calls that need one.
std::unique_ptr<PowerSystem> CreatePowerSystem(Win32PowerSystem::WindowSource applicationWindow,
                                               Win32PowerSystem::WindowSource mainWindow);

}  // namespace dormivo::os
