/*
 * Chooses the power back end once, at creation: the environment decides between the dry run, which
 * leaves both window sources unused, and the native back end, which takes them over.
 */
#include "platform/os/windows/create_power_system.h"

#include <string>

#include "platform/os/dry_run_power_system.h"
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

namespace {

// The process's own environment block, which SetEnvironmentVariableW changes
// (the C run-time's copy does not follow it).
bool IsDryRun() {
    const DWORD size = ::GetEnvironmentVariableW(kDryRunVariable, nullptr, 0);
    if (size == 0) return DryRunRequested(nullptr);
    // The first call's size counts the terminating null, the second's result does not: for "1"
    // they return 2 and 1, so the resize drops the null.
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(kDryRunVariable, value.data(), size));
    return DryRunRequested(Utf8FromWide(value).c_str());
}

}  // namespace

std::unique_ptr<PowerSystem> CreatePowerSystem(Win32PowerSystem::WindowSource applicationWindow,
                                               Win32PowerSystem::WindowSource mainWindow) {
    if (IsDryRun()) {
        PrintDryRunNotice();
        return std::make_unique<DryRunPowerSystem>();
    }
    return CreateNativePowerSystem(std::move(applicationWindow), std::move(mainWindow));
}

}  // namespace dormivo::os
