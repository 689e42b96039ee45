#include "platform/os/linux/linux_power_system.h"

#include <strings.h>

#include "platform/os/linux/desktop_logout.h"
#include "platform/os/linux/monitor_power.h"
#include "platform/os/power_request.h"

namespace dormivo::os {

namespace {

constexpr Handle kPseudoProcess = static_cast<Handle>(-1);
constexpr Handle kToken = 0x5D;  // any non-zero value: there is no real token
// The shutdown privilege's id on Windows; LookupPrivilegeValue hands it out
// and AdjustTokenPrivileges accepts only it.
constexpr Luid kShutdownLuid{19, 0};

const QString kLogind = QStringLiteral("logind");
constexpr const char* kNa = "na";

bool IsShutdownLuid(const Luid& luid) {
    return luid.LowPart == kShutdownLuid.LowPart && luid.HighPart == kShutdownLuid.HighPart;
}

}  // namespace

LinuxPowerSystem::LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus)
    : logind_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

Handle LinuxPowerSystem::GetCurrentProcess() { return kPseudoProcess; }

bool LinuxPowerSystem::OpenProcessToken(Handle, std::uint32_t, Handle& token) {
    if (!logind_.Connected())
        return Fail({kErrorServiceUnavailable,
                     "The system bus is not reachable, so logind cannot be asked: " +
                         logind_.ConnectionError().toStdString()});
    token = kToken;
    return true;
}

bool LinuxPowerSystem::LookupPrivilegeValue(const std::string&, const std::string& name,
                                            Luid& luid) {
    // Windows compares privilege names without regard to case.
    if (::strcasecmp(name.c_str(), kSeShutdownName) != 0)
        return Fail({kErrorNoSuchPrivilege, "No privilege is called \"" + name + "\" here"});
    luid = kShutdownLuid;
    return true;
}

bool LinuxPowerSystem::AdjustTokenPrivileges(Handle token, bool disableAllPrivileges,
                                             const TokenPrivileges& newState, std::uint32_t,
                                             TokenPrivileges* previousState,
                                             std::uint32_t* returnLength) {
    if (token != kToken) return Fail({kErrorInvalidHandle, DefaultErrorText(kErrorInvalidHandle)});
    const LuidAndAttributes& entry = newState.Privileges[0];
    if (!disableAllPrivileges && (newState.PrivilegeCount != 1 || !IsShutdownLuid(entry.Luid)))
        return Fail({kErrorNoSuchPrivilege, "Only the shutdown privilege can be adjusted here"});

    if (previousState != nullptr) {
        previousState->PrivilegeCount = 1;
        previousState->Privileges[0] = {kShutdownLuid,
                                        privilege_.Enabled() ? kSePrivilegeEnabled : 0};
        if (returnLength != nullptr) *returnLength = sizeof(TokenPrivileges);
    }

    if (disableAllPrivileges || (entry.Attributes & kSePrivilegeEnabled) == 0) {
        privilege_ = {};
        return true;
    }
    return EnableShutdownPrivilege();
}

bool LinuxPowerSystem::EnableShutdownPrivilege() {
    privilege_ = {};
    const dbus::Reply powerOff = logind_.Can(QStringLiteral("PowerOff"));
    if (!powerOff.ok) return Fail(FromDBusError(kLogind, QStringLiteral("CanPowerOff"), powerOff));
    const dbus::Reply reboot = logind_.Can(QStringLiteral("Reboot"));
    if (!reboot.ok) return Fail(FromDBusError(kLogind, QStringLiteral("CanReboot"), reboot));

    privilege_.powerOff = powerOff.values.value(0).toString() != QLatin1String(kNa);
    privilege_.reboot = reboot.values.value(0).toString() != QLatin1String(kNa);
    if (!privilege_.Enabled())
        return Fail({kErrorPrivilegeNotHeld,
                     "logind answered \"na\" for both power off and restart: this machine "
                     "cannot be shut down from this session"});
    return true;
}

bool LinuxPowerSystem::CloseHandle(Handle) { return true; }

bool LinuxPowerSystem::ExitWindowsEx(std::uint32_t flags, std::uint32_t) {
    switch (ClassifyExitRequest(flags)) {
        case ExitRequest::PowerOff:
            return RequestWithPrivilege(privilege_.powerOff, QStringLiteral("PowerOff"),
                                        &Logind::PowerOff);
        case ExitRequest::Reboot:
            return RequestWithPrivilege(privilege_.reboot, QStringLiteral("Reboot"),
                                        &Logind::Reboot);
        case ExitRequest::ForcedLogOff:
            return RequestForOwnSession(QStringLiteral("TerminateSession"),
                                        &Logind::TerminateSession);
        case ExitRequest::LogOff:
            if (const auto refused = RequestDesktopLogout(sessionBus_)) return Fail(*refused);
            return true;
        case ExitRequest::Unknown:
            break;
    }
    return Fail({kErrorInvalidParameter,
                 "ExitWindowsEx flags " + std::to_string(flags) + " are not supported here"});
}

bool LinuxPowerSystem::RequestWithPrivilege(bool permitted, const QString& method,
                                            LogindRequest request) {
    if (!permitted)
        return Fail({kErrorPrivilegeNotHeld, "The shutdown privilege is not enabled for " +
                                                 method.toStdString() +
                                                 ", so logind was not asked"});
    return Answered(method, (logind_.*request)());
}

bool LinuxPowerSystem::RequestForOwnSession(const QString& method, SessionRequest request) {
    const dbus::Reply session = logind_.OwnSessionId();
    if (!session.ok)
        return Fail(FromDBusError(kLogind, QStringLiteral("GetSessionByPID"), session));
    return Answered(method, (logind_.*request)(session.values.value(0).toString()));
}

std::uint32_t LinuxPowerSystem::GetLastError() { return lastError_.code; }

std::string LinuxPowerSystem::FormatMessage(std::uint32_t code) {
    if (code == lastError_.code && !lastError_.text.empty()) return lastError_.text;
    return DefaultErrorText(code);
}

void LinuxPowerSystem::ShellExecute(Handle, const std::string& operation, const std::string& file,
                                    const std::string& parameters, const std::string&, int) {
    // Only the hibernate launch is understood; nothing else is ever run.
    if (IsHibernateLaunch(operation, file, parameters))
        Answered(QStringLiteral("Hibernate"), logind_.Hibernate());
}

bool LinuxPowerSystem::LockWorkStation() {
    return RequestForOwnSession(QStringLiteral("LockSession"), &Logind::LockSession);
}

std::intptr_t LinuxPowerSystem::SendMessage(Handle, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
    if (IsMonitorOffMessage(message, wParam, lParam)) TurnMonitorOff(sessionBus_);
    return 0;
}

bool LinuxPowerSystem::Answered(const QString& method, const dbus::Reply& reply) {
    if (reply.ok) return true;
    return Fail(FromDBusError(kLogind, method, reply));
}

bool LinuxPowerSystem::Fail(SystemError error) {
    lastError_ = std::move(error);
    return false;
}

}  // namespace dormivo::os
