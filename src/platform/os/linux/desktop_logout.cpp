/*
 * Finds a desktop session manager by its name on the session bus and sends it that desktop's own
 * log off call. The lookup waits for the bus, while the log off itself is answered later through
 * the event loop. The report callback is handed to that answer, or called at once when no manager
 * is there.
 */
#include "platform/os/linux/desktop_logout.h"

#include <array>

#include "platform/os/linux/dbus_call.h"

namespace dormivo::os {

namespace {

struct SessionManager {
    const char* desktop;
    dbus::Method logout;
    // The C++ types decide the D-Bus signature: the quint32 goes out as "u" and the bools as "b",
    // so a plain int would not match.
    QVariantList args;
};

std::array<SessionManager, 3> SessionManagers() {
    // GNOME's mode 1 skips its own confirmation dialog; programs that
    // inhibit the log off are still asked.
    constexpr quint32 kGnomeNoConfirmation = 1;
    // Xfce: no dialog, but let programs save their state.
    constexpr bool kXfceShowDialog = false;
    constexpr bool kXfceAllowSave = true;
    // The order is the order of asking: with two of these names on the bus, the earlier row gets
    // the request.
    return {{
        {"GNOME",
         {QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
          QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Logout")},
         {kGnomeNoConfirmation}},
        {"KDE",
         {QStringLiteral("org.kde.Shutdown"), QStringLiteral("/Shutdown"),
          QStringLiteral("org.kde.Shutdown"), QStringLiteral("logout")},
         {}},
        {"Xfce",
         {QStringLiteral("org.xfce.SessionManager"), QStringLiteral("/org/xfce/SessionManager"),
          QStringLiteral("org.xfce.Session.Manager"), QStringLiteral("Logout")},
         {kXfceShowDialog, kXfceAllowSave}},
    }};
}

}  // namespace

void RequestDesktopLogout(const QDBusConnection& sessionBus, QObject& waiting,
                          PowerSystem::Report report) {
    for (const SessionManager& manager : SessionManagers()) {
        if (!dbus::HasOwner(sessionBus, manager.logout.service)) continue;
        const QString who = QStringLiteral("The %1 session manager").arg(manager.desktop);
        const QString method = manager.logout.name;
        // The session manager may first ask every program: its answer comes
        // when it comes.
        dbus::WhenAnswered(dbus::Send(sessionBus, manager.logout, manager.args), waiting,
                           [who, method, report = std::move(report)](const dbus::Reply& reply) {
                               if (reply.ok) return report(std::nullopt);
                               report(FromDBusError(who, method, reply));
                           });
        // The search ends at the first manager present, even if it later refuses. The callback has
        // been moved into the lambda, so neither another turn nor the report below may use it.
        return;
    }
    report(SystemError{kErrorNotSupported,
                       "No desktop session manager (GNOME, KDE or Xfce) is running on the session "
                       "bus to ask for a log off"});
}

}  // namespace dormivo::os
