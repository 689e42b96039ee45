// The calls this program makes of systemd-logind's Manager object on the
// system bus. interactive lets logind ask the user for a password where its
// policy wants one; a scheduled action must not wait for that dialog.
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
    // The same question, answered while the caller goes on.
    dbus::PendingCall CanLater(const QString& action) const;

    dbus::Reply PowerOff(bool interactive) const;
    dbus::Reply Reboot(bool interactive) const;
    dbus::Reply Hibernate(bool interactive) const;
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
