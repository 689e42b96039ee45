#include "platform/os/linux/linux_power_system.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <utility>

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
        case PowerAction::Sleep:
            return QStringLiteral("Suspend");
        default:
            return {};
    }
}

// Whether logind's answer to Can<action> rules the request out, so that it
// is not sent. "na" always does. For sleep "no" does too: the policy forbids
// it, and the request would only come back refused after the machine was
// expected to go down. Otherwise logind itself decides about "no" and
// "challenge".
bool RuledOut(const QString& action, const QString& answer) {
    return answer == QLatin1String(kNa) ||
           (action == QLatin1String("Suspend") && answer == QLatin1String("no"));
}
}  // namespace

LinuxPowerSystem::LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus)
    : logind_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

void LinuxPowerSystem::Perform(PowerAction action, Forcing forcing, Prompting prompting,
                               Report report) {
    switch (action) {
        case PowerAction::Shutdown:
        case PowerAction::Reboot:
        case PowerAction::Sleep:
            return EndSession(CanName(action), prompting, std::move(report));
        case PowerAction::LogOff:
            if (forcing == Forcing::Forced)
                return ForOwnSession(QStringLiteral("TerminateSession"), std::move(report));
            return RequestDesktopLogout(sessionBus_, *waiting_, std::move(report));
        case PowerAction::Hibernate:
            if (!logind_.Connected()) return report(Unreachable());
            return ReportAnswer(QStringLiteral("Hibernate"),
                                logind_.EndSession(QStringLiteral("Hibernate"), prompting),
                                std::move(report));
        case PowerAction::Lock:
            return ForOwnSession(QStringLiteral("LockSession"), std::move(report));
        case PowerAction::MonitorOff:
            return report(TurnMonitorOff(sessionBus_));
    }
    report(PowerFailure{kErrorInvalidParameter, "This action is not supported here"});
}

void LinuxPowerSystem::Prepare(PowerAction action) {
    const QString name = CanName(action);
    if (name.isEmpty() || !logind_.Connected()) return;
    preparedCan_.emplace(PreparedCan{name, logind_.Can(name), std::chrono::steady_clock::now()});
}

std::optional<QDBusPendingCall> LinuxPowerSystem::TakePreparedCan(const QString& action) {
    if (!preparedCan_) return std::nullopt;
    PreparedCan prepared = std::move(*preparedCan_);
    preparedCan_.reset();
    // Asked about another action, or so long ago that it may no longer hold.
    if (prepared.action != action ||
        std::chrono::steady_clock::now() - prepared.asked > kPreparedAnswerLife) {
        return std::nullopt;
    }
    return prepared.call;
}

void LinuxPowerSystem::EndSession(const QString& action, Prompting prompting, Report report) {
    if (!logind_.Connected()) return report(Unreachable());
    const QString canMethod = QStringLiteral("Can") + action;
    std::optional<QDBusPendingCall> prepared = TakePreparedCan(action);
    const auto decide = [=, this](const dbus::Reply& answer) {
        if (!answer.ok) return report(FromDBusError(kLogind, canMethod, answer));
        const QString can = answer.values.value(0).toString();
        if (RuledOut(action, can))
            return report(PowerFailure{kErrorPrivilegeNotHeld,
                                       "logind answered \"" + can.toStdString() + "\" to " +
                                           canMethod.toStdString() +
                                           ": this session cannot do it, so it was not asked"});
        ReportAnswer(action, logind_.EndSession(action, prompting), report);
    };
    // Answered ahead, as a scheduled action's is: the request goes out now,
    // in the second it is due, not after another pass of the event loop.
    if (prepared && prepared->isFinished()) return decide(dbus::ReplyOf(*prepared));
    dbus::WhenAnswered(prepared ? *prepared : logind_.Can(action), *waiting_, decide);
}

void LinuxPowerSystem::ForOwnSession(const QString& method, Report report) {
    if (!logind_.Connected()) return report(Unreachable());
    // A process stays in the session it started in: one lookup serves all.
    if (!ownSession_) {
        const QString fromLogin = Logind::SessionIdFromLogin();
        if (!fromLogin.isEmpty()) ownSession_ = fromLogin;
    }
    if (ownSession_)
        return ReportAnswer(method, logind_.ForSession(method, *ownSession_), std::move(report));
    dbus::WhenAnswered(logind_.OwnSessionPath(), *waiting_, [=, this](const dbus::Reply& session) {
        if (!session.ok)
            return report(FromDBusError(kLogind, QStringLiteral("GetSessionByPID"), session));
        // The object path escapes the id, so ask the session for it.
        const QString path = qvariant_cast<QDBusObjectPath>(session.values.value(0)).path();
        dbus::WhenAnswered(logind_.SessionId(path), *waiting_, [=, this](const dbus::Reply& id) {
            if (!id.ok)
                return report(FromDBusError(kLogind, QStringLiteral("GetSessionByPID"), id));
            ownSession_ = qvariant_cast<QDBusVariant>(id.values.value(0)).variant().toString();
            ReportAnswer(method, logind_.ForSession(method, *ownSession_), report);
        });
    });
}

PowerFailure LinuxPowerSystem::Unreachable() const {
    return PowerFailure{kErrorServiceUnavailable,
                        "The system bus is not reachable, so logind cannot be asked: " +
                            logind_.ConnectionError().toStdString()};
}

void LinuxPowerSystem::ReportAnswer(const QString& method, const QDBusPendingCall& call,
                                    Report report) {
    dbus::WhenAnswered(
        call, *waiting_, [method, report = std::move(report)](const dbus::Reply& answer) {
            report(answer.ok ? std::nullopt
                             : std::optional<PowerFailure>(FromDBusError(kLogind, method, answer)));
        });
}

}  // namespace dormivo::os
