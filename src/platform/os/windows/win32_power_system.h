// The power actions on Windows: the privilege steps around ExitWindowsEx
// for shut down, restart and sleep (SetSuspendState, once the power
// capabilities say the machine can sleep), ExitWindowsEx alone for log off,
// rundll32 for hibernate, LockWorkStation, and the monitor-power command
// sent to the program's main window.
#pragma once

#include <functional>
#include <memory>

#include "platform/os/power_system.h"
#include "platform/os/windows/power_api.h"

namespace dormivo::os {

class Win32PowerSystem : public PowerSystem {
public:
    using WindowSource = std::function<Handle()>;

    // applicationWindow owns the hibernate launch; mainWindow receives the
    // monitor-off command. Both are asked at the moment of the action.
    Win32PowerSystem(PowerApi& api, WindowSource applicationWindow, WindowSource mainWindow);

    // The Windows calls answer at once.
    void Perform(PowerAction action, Forcing forcing, Prompting prompting, Report report) override;

    // True when the privilege's state was set.
    bool SetPrivilege(const std::string& privilegeName, bool enable);
    // True when the system accepted the request.
    bool ExitWindowsWithPrivilege(std::uint32_t flags);
    // True once the machine slept and woke again: the call returns then.
    bool SuspendWithPrivilege();

    static constexpr std::uint32_t kShutdownFlags = kEwxShutdown | kEwxForce | kEwxPoweroff;  // 13
    static constexpr std::uint32_t kRebootFlags = kEwxReboot | kEwxForce;                     // 6

private:
    std::optional<PowerFailure> Request(PowerAction action, Forcing forcing);
    // The code and the system's text for it.
    PowerFailure Failure(std::uint32_t code);

    PowerApi& api_;
    WindowSource applicationWindow_;
    WindowSource mainWindow_;
    // The request between enabling the shutdown privilege and disabling it
    // again; true when the system accepted it.
    bool WithShutdownPrivilege(const std::function<bool()>& request);

    // Why the last request with the privilege failed.
    std::uint32_t failureCode_ = 0;
};

// The Windows back end on the real Windows API.
std::unique_ptr<PowerSystem> CreateNativePowerSystem(
    Win32PowerSystem::WindowSource applicationWindow, Win32PowerSystem::WindowSource mainWindow);

}  // namespace dormivo::os
