#include "power/power_actions.h"

#include "power/win32_check.h"

namespace dormivo {

PowerActions::PowerActions(os::PowerSystem& system, WindowHandleSource applicationWindow,
                           WindowHandleSource mainWindow)
    : system_(system),
      applicationWindow_(std::move(applicationWindow)),
      mainWindow_(std::move(mainWindow)) {}

bool PowerActions::SetPrivilege(const std::string& privilegeName, bool enable) {
    os::Handle token = 0;
    // Without a token there is nothing to adjust; callers take false as "no
    // privilege", so no request follows.
    if (!system_.OpenProcessToken(system_.GetCurrentProcess(),
                                  os::kTokenAdjustPrivileges | os::kTokenQuery, token))
        return false;

    os::TokenPrivileges privileges;
    privileges.PrivilegeCount = 1;
    bool result = false;
    if (system_.LookupPrivilegeValue("", privilegeName, privileges.Privileges[0].Luid)) {
        privileges.Privileges[0].Attributes = enable ? os::kSePrivilegeEnabled : 0;
        os::TokenPrivileges previous;
        std::uint32_t returnLength = 0;
        result = system_.AdjustTokenPrivileges(token, false, privileges, sizeof(privileges),
                                               &previous, &returnLength);
    }
    system_.CloseHandle(token);
    return result;
}

bool PowerActions::ExitWindowsWithPrivilege(std::uint32_t flags) {
    if (!SetPrivilege(os::kSeShutdownName, true)) return false;
    const bool accepted = system_.ExitWindowsEx(flags, 0);
    SetPrivilege(os::kSeShutdownName, false);
    return accepted;
}

void PowerActions::DoShutdown() { ExitWindowsWithPrivilege(kShutdownFlags); }

void PowerActions::DoReboot() { ExitWindowsWithPrivilege(kRebootFlags); }

void PowerActions::DoLogOff(bool Force) {
    const std::uint32_t flags = Force ? (os::kEwxLogoff | os::kEwxForce) : os::kEwxLogoff;
    Win32Check(system_.ExitWindowsEx(flags, 0), system_);
}

void PowerActions::DoHibernate() {
    system_.ShellExecute(applicationWindow_(), "open", "rundll32.exe",
                         "powrprof.dll,SetSuspendState", "", os::kSwShowNormal);
}

void PowerActions::DoLock() { system_.LockWorkStation(); }

void PowerActions::DoCloseMonitor() {
    system_.SendMessage(mainWindow_(), os::kWmSysCommand, os::kScMonitorPower,
                        os::kMonitorPowerOff);
}

}  // namespace dormivo
