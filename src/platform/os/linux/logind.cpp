#include "platform/os/linux/logind.h"

#include <unistd.h>

#include <QDBusError>
#include <QDBusObjectPath>
#include <QtGlobal>

namespace dormivo::os {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");

}  // namespace

Logind::Logind(QDBusConnection systemBus) : bus_(std::move(systemBus)) {}

bool Logind::Connected() const { return bus_.isConnected(); }

QString Logind::ConnectionError() const {
    const QDBusError error = bus_.lastError();
    return error.name() + QStringLiteral(": ") + error.message();
}

dbus::Reply Logind::Can(const QString& action) const {
    return CallManager(QStringLiteral("Can") + action);
}

dbus::PendingCall Logind::CanLater(const QString& action) const {
    return dbus::PendingCall(
        bus_, {kService, kManagerPath, kManagerInterface, QStringLiteral("Can") + action});
}

dbus::Reply Logind::PowerOff(bool interactive) const {
    return CallManager(QStringLiteral("PowerOff"), {interactive});
}

dbus::Reply Logind::Reboot(bool interactive) const {
    return CallManager(QStringLiteral("Reboot"), {interactive});
}

dbus::Reply Logind::Hibernate(bool interactive) const {
    return CallManager(QStringLiteral("Hibernate"), {interactive});
}

dbus::Reply Logind::LockSession(const QString& sessionId) const {
    return CallManager(QStringLiteral("LockSession"), {sessionId});
}

dbus::Reply Logind::TerminateSession(const QString& sessionId) const {
    return CallManager(QStringLiteral("TerminateSession"), {sessionId});
}

dbus::Reply Logind::OwnSessionId() const {
    const QString fromLogin = qEnvironmentVariable("XDG_SESSION_ID");
    if (!fromLogin.isEmpty()) return {true, {fromLogin}, {}, {}};

    const dbus::Reply session =
        CallManager(QStringLiteral("GetSessionByPID"), {static_cast<quint32>(::getpid())});
    if (!session.ok) return session;
    // The object path escapes the id, so ask the session for it.
    const QString path = qvariant_cast<QDBusObjectPath>(session.values.value(0)).path();
    return dbus::GetProperty(bus_, kService, path, kSessionInterface, QStringLiteral("Id"));
}

dbus::Reply Logind::CallManager(const QString& method, const QVariantList& args) const {
    return dbus::Call(bus_, {kService, kManagerPath, kManagerInterface, method}, args);
}

}  // namespace dormivo::os
