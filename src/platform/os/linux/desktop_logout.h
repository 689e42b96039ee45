// A log off that running programs may object to: asked of the desktop's own
// session manager on the session bus, since only it can ask the programs.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include "platform/os/linux/system_error.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

// Asks the first session manager present (GNOME, which MATE and Cinnamon
// also answer for, then KDE, then Xfce). report hears, once, that one took
// the request, what it answered, or that none is there to ask; its answer
// is awaited under waiting, from the event loop.
void RequestDesktopLogout(const QDBusConnection& sessionBus, QObject& waiting,
                          PowerSystem::Report report);

}  // namespace dormivo::os
