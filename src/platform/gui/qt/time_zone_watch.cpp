/*
 * Uses inotify on a folder to run a callback when its localtime or timezone entry changes.
 * SetActive opens and closes the descriptor, and Readable drains the waiting events.
 */
#include "platform/gui/qt/time_zone_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace dormivo::gui::qt {

namespace {
// A replacement arrives as a rename or a new entry; an edit in place as a
// write; a removal falls back to UTC.
constexpr std::uint32_t kEvents =
    IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR;

bool NamesTheZone(std::string_view name) { return name == "localtime" || name == "timezone"; }
}  // namespace

TimeZoneWatch::TimeZoneWatch(std::function<void()> onChange, QString folder)
    : onChange_(std::move(onChange)), folder_(std::move(folder)) {}

void TimeZoneWatch::SetActive(bool active) {
    // The open descriptor is itself the on state, so a start that failed is tried again at the
    // next SetActive(true).
    if (active == descriptor_.Open()) return;
    if (!active) {
        descriptor_.Close();
        return;
    }
    descriptor_.Watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC), [this] { Readable(); });
    if (descriptor_.Open() &&
        ::inotify_add_watch(descriptor_.Fd(), folder_.toLocal8Bit().constData(), kEvents) < 0)
        descriptor_.Close();
}

void TimeZoneWatch::Readable() {
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        // The descriptor is non-blocking: once drained, read returns -1 and ends the loop instead
        // of hanging.
        const ssize_t length = ::read(descriptor_.Fd(), buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            // On overflow events were lost, perhaps one for the zone, so it counts as a change.
            if ((event.mask & IN_Q_OVERFLOW) ||
                (event.len > 0 && NamesTheZone(buffer + at + sizeof event)))
                changed = true;
            // The length includes the name's padding.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    // Called after the loop, so a burst of events drained together gives one call.
    if (changed && onChange_) onChange_();
}

}  // namespace dormivo::gui::qt
