#include "platform/gui/qt/qt_timer_peer.h"

#include <algorithm>

namespace dormivo::gui::qt {

namespace {
constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t FloorToMs(std::int64_t ns) { return ns / kNsPerMs * kNsPerMs; }
}  // namespace

TimerPeer::TimerPeer(TTimer& timer)
    : timer_(timer),
      wallClock_([this] { Run(); }, [this] { WithinMs(0); }),
      zoneWatch_([this] { WithinMs(0); }) {
    qtimer_.setTimerType(Qt::PreciseTimer);
    qtimer_.setSingleShot(true);
    connect(&qtimer_, &QTimer::timeout, this, [this] { Run(); });
    timer_.SetPeer(this);
    Changed("Enabled");
}

TimerPeer::~TimerPeer() {
    if (timer_.Peer() == this) timer_.SetPeer(nullptr);
}

void TimerPeer::Changed(std::string_view property) {
    if (property != "Enabled" && property != "Interval") return;
    const bool on = timer_.Enabled();
    if (running_) restarted_ = true;
    wallClock_.SetActive(on);
    zoneWatch_.SetActive(on);
    wallClock_.CancelAlarm();
    if (on)
        qtimer_.start(static_cast<int>(timer_.Interval()));
    else
        qtimer_.stop();
}

void TimerPeer::Perform(std::string_view action) {
    if (action == "TickSoon") WithinMs(static_cast<int>(timer_.Interval()));
}

void TimerPeer::WithinMs(int ms) {
    if (!timer_.Enabled()) return;
    if (running_) {
        soonMs_ = soonMs_ < 0 ? ms : std::min(soonMs_, ms);
        return;
    }
    // The alarm may stay: whichever comes first runs the handler, which
    // then names the next instant afresh.
    if (!qtimer_.isActive() || qtimer_.remainingTime() > ms) qtimer_.start(ms);
}

void TimerPeer::Run() {
    // A modal loop inside the handler must not run it again: it comes again
    // once the handler is done.
    if (running_) {
        soonMs_ = 0;
        return;
    }
    qtimer_.stop();
    wallClock_.CancelAlarm();
    running_ = true;
    restarted_ = false;
    soonMs_ = -1;
    const std::int64_t before = WallClockTimer::Now();
    timer_.Fire();
    const std::int64_t after = WallClockTimer::Now();
    running_ = false;
    if (!timer_.Enabled()) return;
    if (restarted_ && qtimer_.isActive()) {
        if (soonMs_ >= 0) WithinMs(soonMs_);
        return;
    }
    const unsigned next = timer_.NextTickIn();
    if (soonMs_ >= 0 && static_cast<unsigned>(soonMs_) < next) {
        qtimer_.start(soonMs_);
        return;
    }
    SleepAfterRun(before, after, next);
}

void TimerPeer::SleepAfterRun(std::int64_t beforeNs, std::int64_t afterNs, unsigned ms) {
    // The handler read the clock to the millisecond somewhere in [before,
    // after]; when that straddles a millisecond the later one is taken, so
    // the run never comes early.
    const std::int64_t base =
        FloorToMs(afterNs) != FloorToMs(beforeNs) ? FloorToMs(afterNs) : FloorToMs(beforeNs);
    if (!wallClock_.AlarmAt(base + static_cast<std::int64_t>(ms) * kNsPerMs))
        qtimer_.start(static_cast<int>(ms));
}

}  // namespace dormivo::gui::qt
