// The calls this program makes of systemd-logind's Manager object on the
// system bus. Every request is non-interactive: a scheduled action must not
// wait for a password dialog.
#pragma once

#include <QDBusConnection>
#include <QString>

#include "platform/os/linux/dbus_call.h"

namespace dormivo::os {

class Logind {
public:
    explicit Logind(QDBusConnection systemBus);

    bool Connected() const;
    // The bus's own description of why there is no connection.
    QString ConnectionError() const;

    // "yes", "no", "challenge" or "na" in values[0]; action is e.g. "PowerOff".
    dbus::Reply Can(const QString& action) const;

    dbus::Reply PowerOff() const;
    dbus::Reply Reboot() const;
    dbus::Reply Hibernate() const;
    dbus::Reply LockSession(const QString& sessionId) const;
    dbus::Reply TerminateSession(const QString& sessionId) const;

    // Our own session's id in values[0]: XDG_SESSION_ID when the login set
    // it, else the session logind counts this process in.
    dbus::Reply OwnSessionId() const;

private:
    dbus::Reply CallManager(const QString& method, const QVariantList& args = {}) const;

    QDBusConnection bus_;
};

}  // namespace dormivo::os
