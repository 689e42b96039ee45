// Turning the monitor off on Linux, by the first means the desktop offers.
#pragma once

#include <QDBusConnection>
#include <optional>

#include "platform/os/system_error.h"

namespace dormivo::os {

// X11 DPMS where the display has the extension; otherwise the compositor's
// own call on the session bus (GNOME's Mutter, then KDE's power management)
// where that service is present. Why it could not be done, or nothing.
std::optional<SystemError> TurnMonitorOff(const QDBusConnection& sessionBus);

}  // namespace dormivo::os
