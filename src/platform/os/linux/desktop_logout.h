// A log off that running programs may object to: asked of the desktop's own
// session manager on the session bus, since only it can ask the programs.
#pragma once

#include <QDBusConnection>
#include <optional>

#include "platform/os/linux/system_error.h"

namespace dormivo::os {

// Asks the first session manager present (GNOME, which MATE and Cinnamon
// also answer for, then KDE, then Xfce). No value when one took the
// request; otherwise what it answered, or that none is there to ask.
std::optional<SystemError> RequestDesktopLogout(const QDBusConnection& sessionBus);

}  // namespace dormivo::os
