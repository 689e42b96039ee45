/*
 * Turns each request to logind into one D-Bus message and hands back the pending call, leaving the
 * wait and the reading of the answer to the caller. Calls on the Manager object go through
 * CallManager; only the session id is read elsewhere, as a property of the session's own object.
 * Finding this process's session by bus takes two steps: the path from OwnSessionPath goes into
 * SessionId, whose answer is the id ForSession needs.
 */
#include "platform/os/linux/logind.h"

#include <unistd.h>

#include <QDBusError>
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

QDBusPendingCall Logind::Can(const QString& action) const {
    // The question's method name is built from the action's: "PowerOff" asks "CanPowerOff".
    return CallManager(QStringLiteral("Can") + action);
}

QDBusPendingCall Logind::EndSession(const QString& action, Prompting prompting) const {
    // logind's own argument: "interactive".
    return CallManager(action, {prompting == Prompting::MayPrompt});
}

QDBusPendingCall Logind::ForSession(const QString& method, const QString& sessionId) const {
    return CallManager(method, {sessionId});
}

QDBusPendingCall Logind::OwnSessionPath() const {
    // The cast fixes the D-Bus argument type: the method takes an unsigned 32-bit id.
    return CallManager(QStringLiteral("GetSessionByPID"), {static_cast<quint32>(::getpid())});
}

QDBusPendingCall Logind::SessionId(const QString& path) const {
    return dbus::Send(
        bus_,
        {kService, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get")},
        {kSessionInterface, QStringLiteral("Id")});
}

QString Logind::SessionIdFromLogin() { return qEnvironmentVariable("XDG_SESSION_ID"); }

QDBusPendingCall Logind::CallManager(const QString& method, const QVariantList& args) const {
    return dbus::Send(bus_, {kService, kManagerPath, kManagerInterface, method}, args);
}

}  // namespace dormivo::os
