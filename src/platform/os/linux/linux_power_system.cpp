#include "platform/os/linux/linux_power_system.h"

#include "platform/os/linux/desktop_logout.h"
#include "platform/os/linux/monitor_power.h"

namespace dormivo::os {

namespace {
const QString kLogind = QStringLiteral("logind");
constexpr const char* kNa = "na";
}  // namespace

LinuxPowerSystem::LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus)
    : logind_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

std::optional<PowerFailure> LinuxPowerSystem::Perform(PowerAction action, bool force,
                                                      bool interactive) {
    switch (action) {
        case PowerAction::Shutdown:
            return EndSession(QStringLiteral("PowerOff"), &Logind::PowerOff, interactive);
        case PowerAction::Reboot:
            return EndSession(QStringLiteral("Reboot"), &Logind::Reboot, interactive);
        case PowerAction::LogOff:
            if (force)
                return RequestForOwnSession(QStringLiteral("TerminateSession"),
                                            &Logind::TerminateSession);
            return RequestDesktopLogout(sessionBus_);
        case PowerAction::Hibernate:
            if (!logind_.Connected()) return Unreachable();
            return Answered(QStringLiteral("Hibernate"), logind_.Hibernate(interactive));
        case PowerAction::Lock:
            return RequestForOwnSession(QStringLiteral("LockSession"), &Logind::LockSession);
        case PowerAction::MonitorOff:
            TurnMonitorOff(sessionBus_);
            return std::nullopt;
    }
    return PowerFailure{kErrorInvalidParameter, "This action is not supported here"};
}

LinuxPowerSystem::Failure LinuxPowerSystem::EndSession(const QString& action, LogindRequest request,
                                                       bool interactive) {
    if (!logind_.Connected()) return Unreachable();
    const QString canMethod = QStringLiteral("Can") + action;
    const dbus::Reply can = logind_.Can(action);
    if (!can.ok) return FromDBusError(kLogind, canMethod, can);
    // Only "na" rules it out; logind itself decides about "no" and "challenge".
    if (can.values.value(0).toString() == QLatin1String(kNa))
        return PowerFailure{kErrorPrivilegeNotHeld,
                            "logind answered \"na\" to " + canMethod.toStdString() +
                                ": this session cannot do it, so it was not asked"};
    return Answered(action, (logind_.*request)(interactive));
}

LinuxPowerSystem::Failure LinuxPowerSystem::RequestForOwnSession(const QString& method,
                                                                 SessionRequest request) {
    if (!logind_.Connected()) return Unreachable();
    const dbus::Reply session = logind_.OwnSessionId();
    if (!session.ok) return FromDBusError(kLogind, QStringLiteral("GetSessionByPID"), session);
    return Answered(method, (logind_.*request)(session.values.value(0).toString()));
}

LinuxPowerSystem::Failure LinuxPowerSystem::Unreachable() const {
    return PowerFailure{kErrorServiceUnavailable,
                        "The system bus is not reachable, so logind cannot be asked: " +
                            logind_.ConnectionError().toStdString()};
}

LinuxPowerSystem::Failure LinuxPowerSystem::Answered(const QString& method,
                                                     const dbus::Reply& reply) {
    if (reply.ok) return std::nullopt;
    return FromDBusError(kLogind, method, reply);
}

}  // namespace dormivo::os
