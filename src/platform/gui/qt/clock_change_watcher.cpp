/*
 * Holds a timer descriptor and its notifier while switched on, and calls the callback from the
 * event loop after a clock step. A non-negative fd_ is what counts as on; when creating or arming
 * fails it returns to -1, so a later SetActive(true) tries again.
 */
#include "platform/gui/qt/clock_change_watcher.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace dormivo::gui::qt {

ClockChangeWatcher::ClockChangeWatcher(std::function<void()> onChange)
    : onChange_(std::move(onChange)) {}

ClockChangeWatcher::~ClockChangeWatcher() { SetActive(false); }

void ClockChangeWatcher::SetActive(bool active) {
    if (active == (fd_ >= 0)) return;
    if (!active) {
        // The notifier goes first: it must not watch a descriptor that is already closed.
        notifier_.reset();
        ::close(fd_);
        fd_ = -1;
        return;
    }
    fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) return;
    if (!Arm()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Readable(); });
}

bool ClockChangeWatcher::Arm() {
    // An expiry that never comes: only the cancellation wakes the reader.
    itimerspec never{};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) ==
           0;
}

void ClockChangeWatcher::Readable() {
    std::uint64_t expirations = 0;
    const ssize_t read = ::read(fd_, &expirations, sizeof expirations);
    // The descriptor is non-blocking, so a wake-up with nothing to read ends here without a
    // report.
    if (read < 0 && errno == EAGAIN) return;
    // Cancelled (ECANCELED): arm again for the next set, then report.
    if (!Arm()) {
        SetActive(false);
        return;
    }
    // Comes last, so the callback finds the timer armed again and may itself switch the watcher
    // off.
    if (onChange_) onChange_();
}

}  // namespace dormivo::gui::qt
