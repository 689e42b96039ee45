// Turning the monitor off on Linux, by the first means the desktop offers.
#pragma once

#include <QDBusConnection>

namespace dormivo::os {

// X11 DPMS where the display has the extension; otherwise the compositor's
// own call on the session bus (GNOME's Mutter, then KDE's power management)
// where that service is present. Otherwise nothing happens, silently.
void TurnMonitorOff(const QDBusConnection& sessionBus);

}  // namespace dormivo::os
