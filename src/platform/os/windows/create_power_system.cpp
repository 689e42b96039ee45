#include "platform/os/windows/create_power_system.h"

#include <iostream>
#include <string>

#include "platform/os/dry_run_power_system.h"
#include "platform/os/windows/windows_api.h"

namespace dormivo::os {

namespace {

// The process's own environment block, which SetEnvironmentVariableW changes
// (the C run-time's copy does not follow it).
bool IsDryRun() {
    wchar_t value[4] = {};
    const DWORD length = ::GetEnvironmentVariableW(kDryRunVariable, value, 4);
    return length == 1 && std::wstring(value) == L"1";
}

}  // namespace

std::unique_ptr<PowerSystem> CreatePowerSystem(Win32PowerSystem::WindowSource applicationWindow,
                                               Win32PowerSystem::WindowSource mainWindow) {
    if (IsDryRun()) {
        PrintDryRunNotice(std::cerr);
        return std::make_unique<DryRunPowerSystem>(std::cerr);
    }
    return CreateNativePowerSystem(std::move(applicationWindow), std::move(mainWindow));
}

}  // namespace dormivo::os
