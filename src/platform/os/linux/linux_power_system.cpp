#include "platform/os/linux/linux_power_system.h"

#include "platform/os/linux/desktop_logout.h"
#include "platform/os/linux/monitor_power.h"

namespace dormivo::os {

namespace {
const QString kLogind = QStringLiteral("logind");
constexpr const char* kNa = "na";
// An answer asked ahead holds this long: logind's policy rarely changes
// within seconds, and Prepare comes two seconds before the request.
constexpr auto kPreparedAnswerLife = std::chrono::seconds(10);

// logind's name for the actions it is asked Can<name> about first.
QString CanName(PowerAction action) {
    switch (action) {
        case PowerAction::Shutdown:
            return QStringLiteral("PowerOff");
        case PowerAction::Reboot:
            return QStringLiteral("Reboot");
        default:
            return {};
    }
}
}  // namespace

LinuxPowerSystem::LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus)
    : logind_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

std::optional<PowerFailure> LinuxPowerSystem::Perform(PowerAction action, bool force,
                                                      bool interactive) {
    switch (action) {
        case PowerAction::Shutdown:
            return EndSession(CanName(action), &Logind::PowerOff, interactive);
        case PowerAction::Reboot:
            return EndSession(CanName(action), &Logind::Reboot, interactive);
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
            return TurnMonitorOff(sessionBus_);
    }
    return PowerFailure{kErrorInvalidParameter, "This action is not supported here"};
}

void LinuxPowerSystem::Prepare(PowerAction action) {
    const QString name = CanName(action);
    if (name.isEmpty() || !logind_.Connected()) return;
    preparedCan_.emplace(
        PreparedCan{name, logind_.CanLater(name), std::chrono::steady_clock::now()});
}

std::optional<dbus::Reply> LinuxPowerSystem::TakePreparedCan(const QString& action) {
    if (!preparedCan_) return std::nullopt;
    PreparedCan prepared = std::move(*preparedCan_);
    preparedCan_.reset();
    // Asked about another action, or so long ago that it may no longer hold.
    if (prepared.action != action ||
        std::chrono::steady_clock::now() - prepared.asked > kPreparedAnswerLife) {
        return std::nullopt;
    }
    return prepared.call.Take();
}

LinuxPowerSystem::Failure LinuxPowerSystem::EndSession(const QString& action, LogindRequest request,
                                                       bool interactive) {
    if (!logind_.Connected()) return Unreachable();
    const QString canMethod = QStringLiteral("Can") + action;
    std::optional<dbus::Reply> prepared = TakePreparedCan(action);
    const dbus::Reply can = prepared ? std::move(*prepared) : logind_.Can(action);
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
    // A process stays in the session it started in: one lookup serves all.
    if (!ownSession_) {
        const dbus::Reply session = logind_.OwnSessionId();
        if (!session.ok) return FromDBusError(kLogind, QStringLiteral("GetSessionByPID"), session);
        ownSession_ = session.values.value(0).toString();
    }
    return Answered(method, (logind_.*request)(*ownSession_));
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
