#include "platform/os/windows/win32_power_system.h"

#include "platform/os/error_codes.h"
#include "platform/os/windows/native_power_api.h"

namespace dormivo::os {

namespace {

// The native calls live as long as the back end that makes them.
struct NativeApiHolder {
    NativePowerApi api;
};

class NativePowerSystem : private NativeApiHolder, public Win32PowerSystem {
public:
    NativePowerSystem(WindowSource applicationWindow, WindowSource mainWindow)
        : Win32PowerSystem(api, std::move(applicationWindow), std::move(mainWindow)) {}
};

}  // namespace

Win32PowerSystem::Win32PowerSystem(PowerApi& api, WindowSource applicationWindow,
                                   WindowSource mainWindow)
    : api_(api),
      applicationWindow_(std::move(applicationWindow)),
      mainWindow_(std::move(mainWindow)) {}

bool Win32PowerSystem::SetPrivilege(const std::string& privilegeName, bool enable) {
    Handle token = 0;
    // Without a token there is nothing to adjust; callers take false as "no
    // privilege", so no request follows.
    if (!api_.OpenProcessToken(api_.GetCurrentProcess(), kTokenAdjustPrivileges | kTokenQuery,
                               token))
        return false;

    TokenPrivileges privileges;
    privileges.PrivilegeCount = 1;
    bool result = false;
    if (api_.LookupPrivilegeValue("", privilegeName, privileges.Privileges[0].Luid)) {
        privileges.Privileges[0].Attributes = enable ? kSePrivilegeEnabled : 0;
        TokenPrivileges previous;
        std::uint32_t returnLength = 0;
        result = api_.AdjustTokenPrivileges(token, false, privileges, sizeof(privileges), &previous,
                                            &returnLength);
    }
    api_.CloseHandle(token);
    return result;
}

bool Win32PowerSystem::WithShutdownPrivilege(const std::function<bool()>& request) {
    // The error is taken at once: the privilege steps that follow set their own.
    if (!SetPrivilege(kSeShutdownName, true)) {
        failureCode_ = api_.GetLastError();
        return false;
    }
    const bool accepted = request();
    if (!accepted) failureCode_ = api_.GetLastError();
    SetPrivilege(kSeShutdownName, false);
    return accepted;
}

bool Win32PowerSystem::ExitWindowsWithPrivilege(std::uint32_t flags) {
    return WithShutdownPrivilege([&] { return api_.ExitWindowsEx(flags, 0); });
}

bool Win32PowerSystem::SuspendWithPrivilege() {
    // Sleep, not hibernation; wake events (a timer, the network) stay on.
    return WithShutdownPrivilege([&] { return api_.SetSuspendState(false, false, false); });
}

void Win32PowerSystem::Perform(PowerAction action, Forcing forcing, Prompting, Report report) {
    const std::optional<PowerFailure> failure = Request(action, forcing);
    if (report) report(failure);
}

std::optional<PowerFailure> Win32PowerSystem::Request(PowerAction action, Forcing forcing) {
    switch (action) {
        case PowerAction::Shutdown:
            if (ExitWindowsWithPrivilege(kShutdownFlags)) return std::nullopt;
            return Failure(failureCode_);
        case PowerAction::Reboot:
            if (ExitWindowsWithPrivilege(kRebootFlags)) return std::nullopt;
            return Failure(failureCode_);
        case PowerAction::LogOff:
            if (api_.ExitWindowsEx(forcing == Forcing::Forced ? kEwxLogoff | kEwxForce : kEwxLogoff,
                                   0))
                return std::nullopt;
            return Failure(api_.GetLastError());
        case PowerAction::Hibernate:
            // The launch itself reports nothing back, so what can be known
            // is asked first.
            if (!api_.HibernationAvailable()) return Failure(kErrorNotSupported);
            api_.ShellExecute(applicationWindow_(), "open", "rundll32.exe",
                              "powrprof.dll,SetSuspendState", "", kSwShowNormal);
            return std::nullopt;
        case PowerAction::Lock:
            if (api_.LockWorkStation()) return std::nullopt;
            return Failure(api_.GetLastError());
        case PowerAction::MonitorOff:
            api_.SendMessage(mainWindow_(), kWmSysCommand, kScMonitorPower, kMonitorPowerOff);
            return std::nullopt;
        case PowerAction::Sleep:
            // A machine that cannot sleep is told so, not asked.
            if (!api_.SleepAvailable()) return Failure(kErrorNotSupported);
            if (SuspendWithPrivilege()) return std::nullopt;
            return Failure(failureCode_);
    }
    return std::nullopt;
}

PowerFailure Win32PowerSystem::Failure(std::uint32_t code) {
    // No code, no text to ask for.
    if (code == 0) return {};
    return {code, api_.FormatMessage(code)};
}

std::unique_ptr<PowerSystem> CreateNativePowerSystem(
    Win32PowerSystem::WindowSource applicationWindow, Win32PowerSystem::WindowSource mainWindow) {
    return std::make_unique<NativePowerSystem>(std::move(applicationWindow), std::move(mainWindow));
}

}  // namespace dormivo::os
