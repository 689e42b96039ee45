// Word when the system's time zone changes: the local time the model reads
// then jumps although the wall clock does not, so no set of the clock is
// reported. The zone is /etc/localtime (and, on some systems, the name in
// /etc/timezone); both are replaced rather than written in place, so the
// watch is on their folder. Without inotify it stays silent.
#pragma once

#include <QString>
#include <functional>

#include "platform/gui/qt/watched_descriptor.h"

namespace dormivo::gui::qt {

class TimeZoneWatch {
public:
    explicit TimeZoneWatch(std::function<void()> onChange, QString folder = "/etc");

    // Watches only while on: off, the program needs no descriptor watched.
    void SetActive(bool active);

private:
    void Readable();

    std::function<void()> onChange_;
    QString folder_;
    WatchedDescriptor descriptor_;
};

}  // namespace dormivo::gui::qt
