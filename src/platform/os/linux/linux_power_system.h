// The power calls on Linux: logind on the system bus for shut down, restart,
// hibernate, lock and forced log off; the desktop's session manager for a
// log off that programs may object to; DPMS or the compositor for the
// monitor. Windows handles mean nothing here.
//
// "The shutdown privilege" is logind's consent: enabling it asks logind
// whether power off and restart are possible at all ("na" means no), and a
// shut down or restart is requested only while it is enabled for that
// action. Every failure sets the code GetLastError returns, and
// FormatMessage gives what the system answered.
#pragma once

#include <QDBusConnection>

#include "platform/os/linux/logind.h"
#include "platform/os/linux/system_error.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

class LinuxPowerSystem : public PowerSystem {
public:
    LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus);

    Handle GetCurrentProcess() override;
    bool OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle& token) override;
    bool LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                              Luid& luid) override;
    bool AdjustTokenPrivileges(Handle token, bool disableAllPrivileges,
                               const TokenPrivileges& newState, std::uint32_t bufferLength,
                               TokenPrivileges* previousState,
                               std::uint32_t* returnLength) override;
    bool CloseHandle(Handle handle) override;

    bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
    std::uint32_t GetLastError() override;
    std::string FormatMessage(std::uint32_t code) override;

    void ShellExecute(Handle window, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory,
                      int showCommand) override;
    bool LockWorkStation() override;
    std::intptr_t SendMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;

private:
    // Which end-of-session actions logind consented to when the privilege
    // was last enabled.
    struct ShutdownPrivilege {
        bool powerOff = false;
        bool reboot = false;
        bool Enabled() const { return powerOff || reboot; }
    };

    bool EnableShutdownPrivilege();
    using LogindRequest = dbus::Reply (Logind::*)() const;
    using SessionRequest = dbus::Reply (Logind::*)(const QString& sessionId) const;
    bool RequestWithPrivilege(bool permitted, const QString& method, LogindRequest request);
    bool RequestForOwnSession(const QString& method, SessionRequest request);
    // True when logind took the request; otherwise records its answer.
    bool Answered(const QString& method, const dbus::Reply& reply);
    // Records the failure for GetLastError and FormatMessage; always false.
    bool Fail(SystemError error);

    Logind logind_;
    QDBusConnection sessionBus_;
    ShutdownPrivilege privilege_;
    SystemError lastError_;
};

}  // namespace dormivo::os
