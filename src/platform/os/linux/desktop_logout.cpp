#include "platform/os/linux/desktop_logout.h"

#include <array>

#include "platform/os/linux/dbus_call.h"

namespace dormivo::os {

namespace {

struct SessionManager {
    const char* desktop;
    dbus::Method logout;
    QVariantList args;
};

std::array<SessionManager, 3> SessionManagers() {
    // GNOME's mode 1 skips its own confirmation dialog; programs that
    // inhibit the log off are still asked.
    constexpr quint32 kGnomeNoConfirmation = 1;
    // Xfce: no dialog, but let programs save their state.
    constexpr bool kXfceShowDialog = false;
    constexpr bool kXfceAllowSave = true;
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

std::optional<SystemError> RequestDesktopLogout(const QDBusConnection& sessionBus) {
    for (const SessionManager& manager : SessionManagers()) {
        if (!dbus::HasOwner(sessionBus, manager.logout.service)) continue;
        const dbus::Reply reply = dbus::Call(sessionBus, manager.logout, manager.args);
        if (reply.ok) return std::nullopt;
        return FromDBusError(QStringLiteral("The %1 session manager").arg(manager.desktop),
                             manager.logout.name, reply);
    }
    return SystemError{kErrorNotSupported,
                       "No desktop session manager (GNOME, KDE or Xfce) is running on the session "
                       "bus to ask for a log off"};
}

}  // namespace dormivo::os
