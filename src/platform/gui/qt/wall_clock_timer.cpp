#include "platform/gui/qt/wall_clock_timer.h"

#include <time.h>

#include <cerrno>
#include <limits>

namespace dormivo::gui::qt {

namespace {
constexpr std::int64_t kNsPerSecond = 1000000000;
// An expiry that never comes: only a set of the clock wakes the reader.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSpent = 0;
}  // namespace

WallClockTimer::WallClockTimer(std::function<void()> onAlarm, std::function<void()> onClockSet,
                               TimerFdCalls calls)
    : onAlarm_(std::move(onAlarm)), onClockSet_(std::move(onClockSet)), calls_(std::move(calls)) {}

WallClockTimer::~WallClockTimer() = default;

std::int64_t WallClockTimer::Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void WallClockTimer::SetActive(bool active) {
    if (active == descriptor_.Open()) return;
    if (!active) {
        descriptor_.Close();
        return;
    }
    descriptor_.Watch(calls_.create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC),
                      [this] { Readable(); });
    if (descriptor_.Open() && !Arm(kNever)) descriptor_.Close();
}

bool WallClockTimer::AlarmAt(std::int64_t realtimeNs) {
    // An instant already past expires at once, which is what the caller wants.
    return descriptor_.Open() && Arm(std::max<std::int64_t>(realtimeNs, 1));
}

void WallClockTimer::CancelAlarm() {
    if (descriptor_.Open() && armedAt_ != kNever && armedAt_ != kSpent) Arm(kNever);
}

bool WallClockTimer::Arm(std::int64_t realtimeNs) {
    armedAt_ = realtimeNs;
    itimerspec when{};
    if (realtimeNs == kNever) {
        when.it_value.tv_sec = std::numeric_limits<time_t>::max();
    } else {
        when.it_value.tv_sec = static_cast<time_t>(realtimeNs / kNsPerSecond);
        when.it_value.tv_nsec = static_cast<long>(realtimeNs % kNsPerSecond);
    }
    return calls_.settime(descriptor_.Fd(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when,
                          nullptr) == 0;
}

void WallClockTimer::Readable() {
    std::uint64_t expirations = 0;
    const ssize_t read = calls_.read(descriptor_.Fd(), &expirations, sizeof expirations);
    if (read < 0 && errno == EAGAIN) return;
    if (read < 0) {  // ECANCELED: the clock was set
        // Listening again for the next set before anyone is told.
        if (!Arm(kNever)) {
            SetActive(false);
            return;
        }
        if (onClockSet_) onClockSet_();
        return;
    }
    // Spent: the owner usually arms the next alarm at once; if it does not,
    // the descriptor goes back to listening for a set of the clock.
    armedAt_ = kSpent;
    if (onAlarm_) onAlarm_();
    if (descriptor_.Open() && armedAt_ == kSpent && !Arm(kNever)) SetActive(false);
}

}  // namespace dormivo::gui::qt
