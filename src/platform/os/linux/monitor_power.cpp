#include "platform/os/linux/monitor_power.h"

#include "platform/os/linux/dbus_call.h"
#include "platform/os/linux/x11_dpms.h"

namespace dormivo::os {

namespace {

const QString kMutterService = QStringLiteral("org.gnome.Mutter.DisplayConfig");
const QString kKdeShortcutsService = QStringLiteral("org.kde.kglobalaccel");

// Mutter's power save modes follow DPMS: 0 on, 3 off.
bool TurnOffThroughMutter(const QDBusConnection& bus) {
    constexpr int kPowerSaveOff = 3;
    if (!dbus::HasOwner(bus, kMutterService)) return false;
    return dbus::SetProperty(bus, kMutterService, QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
                             QStringLiteral("org.gnome.Mutter.DisplayConfig"),
                             QStringLiteral("PowerSaveMode"), kPowerSaveOff)
        .ok;
}

// KDE's power management offers monitor off as a global shortcut action.
bool TurnOffThroughKde(const QDBusConnection& bus) {
    if (!dbus::HasOwner(bus, kKdeShortcutsService)) return false;
    return dbus::Call(
               bus,
               {kKdeShortcutsService, QStringLiteral("/component/org_kde_powerdevil"),
                QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut")},
               {QStringLiteral("Turn Off Screen")})
        .ok;
}

}  // namespace

void TurnMonitorOff(const QDBusConnection& sessionBus) {
    if (ForceX11MonitorOff()) return;
    if (TurnOffThroughMutter(sessionBus)) return;
    TurnOffThroughKde(sessionBus);
}

}  // namespace dormivo::os
