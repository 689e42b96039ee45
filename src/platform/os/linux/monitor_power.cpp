/*
 * Tries up to three ways to switch the monitor off, in a fixed order, and stops at the first that
 * works. The X server is asked first; if that fails, the session bus is searched for GNOME's
 * service and then for KDE's. A desktop service that is present settles the result: its failure is
 * returned as the error, and no further way is tried.
 */
#include "platform/os/linux/monitor_power.h"

#include "platform/os/linux/dbus_call.h"
#include "platform/os/linux/system_error.h"
#include "platform/os/linux/x11_dpms.h"

namespace dormivo::os {

namespace {

const QString kMutterService = QStringLiteral("org.gnome.Mutter.DisplayConfig");
const QString kKdeShortcutsService = QStringLiteral("org.kde.kglobalaccel");

// Mutter's power save modes follow DPMS: 0 on, 3 off.
dbus::Reply TurnOffThroughMutter(const QDBusConnection& bus) {
    constexpr int kPowerSaveOff = 3;
    return dbus::SetProperty(bus, kMutterService, QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
                             QStringLiteral("org.gnome.Mutter.DisplayConfig"),
                             QStringLiteral("PowerSaveMode"), kPowerSaveOff);
}

// KDE's power management offers monitor off as a global shortcut action.
dbus::Reply TurnOffThroughKde(const QDBusConnection& bus) {
    // The argument is the action's name within the component, not a key combination.
    return dbus::Call(
        bus,
        {kKdeShortcutsService, QStringLiteral("/component/org_kde_powerdevil"),
         QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut")},
        {QStringLiteral("Turn Off Screen")});
}

}  // namespace

std::optional<SystemError> TurnMonitorOff(const QDBusConnection& sessionBus) {
    if (ForceX11MonitorOff()) return std::nullopt;
    // Asking for an owner first tells a desktop that is not running, where the search goes on,
    // from one that refuses, where its own answer is reported.
    if (dbus::HasOwner(sessionBus, kMutterService)) {
        const dbus::Reply reply = TurnOffThroughMutter(sessionBus);
        if (reply.ok) return std::nullopt;
        return FromDBusError(QStringLiteral("GNOME's display configuration"),
                             QStringLiteral("PowerSaveMode"), reply);
    }
    if (dbus::HasOwner(sessionBus, kKdeShortcutsService)) {
        const dbus::Reply reply = TurnOffThroughKde(sessionBus);
        if (reply.ok) return std::nullopt;
        return FromDBusError(QStringLiteral("KDE's global shortcuts"),
                             QStringLiteral("invokeShortcut"), reply);
    }
    // Reached only when the X attempt failed and neither service name has an owner, so there is no
    // D-Bus answer to quote.
    return SystemError{kErrorNotSupported,
                       "The monitor cannot be turned off here: the X server offers no DPMS, and "
                       "no desktop interface for it (GNOME, KDE) is running"};
}

}  // namespace dormivo::os
