// The calls this program makes of systemd-logind's Manager object on the
// system bus. Each is sent at once and answered later (see dbus::WhenAnswered):
// logind may be slow or stuck, and the program must go on meanwhile.
// With MayPrompt logind may ask the user for a password where its policy
// wants one; a scheduled action must not wait for that dialog.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>

#include "platform/os/linux/dbus_call.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

class Logind {
public:
    explicit Logind(QDBusConnection systemBus);

    bool Connected() const;
    // The bus's own description of why there is no connection.
    QString ConnectionError() const;

    // "yes", "no", "challenge" or "na"; action is e.g. "PowerOff".
    QDBusPendingCall Can(const QString& action) const;
    // PowerOff, Reboot, Suspend or Hibernate.
    QDBusPendingCall EndSession(const QString& action, Prompting prompting) const;
    // LockSession or TerminateSession.
    QDBusPendingCall ForSession(const QString& method, const QString& sessionId) const;

    // The session logind counts this process in, as an object path.
    QDBusPendingCall OwnSessionPath() const;
    // A session's id, read from its object.
    QDBusPendingCall SessionId(const QString& path) const;
    // XDG_SESSION_ID when the login set it; empty otherwise.
    static QString SessionIdFromLogin();

private:
    QDBusPendingCall CallManager(const QString& method, const QVariantList& args = {}) const;

    QDBusConnection bus_;
};

}  // namespace dormivo::os
