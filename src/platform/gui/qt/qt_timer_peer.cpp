#include "platform/gui/qt/qt_timer_peer.h"

namespace dormivo::gui::qt {

namespace {
constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t FloorToMs(std::int64_t ns) { return ns / kNsPerMs * kNsPerMs; }
}  // namespace

TimerPeer::TimerPeer(TTimer& timer)
    : timer_(timer),
      pacing_(timer, *this),
      wallClock_([this] { pacing_.Due(); }, [this] { pacing_.WithinMs(0); }),
      zoneWatch_([this] { pacing_.WithinMs(0); }) {
    qtimer_.setTimerType(Qt::PreciseTimer);
    qtimer_.setSingleShot(true);
    connect(&qtimer_, &QTimer::timeout, this, [this] { pacing_.Due(); });
    timer_.SetPeer(this);
    Switched();
}

TimerPeer::~TimerPeer() {
    if (timer_.Peer() == this) timer_.SetPeer(nullptr);
}

void TimerPeer::Switched() {
    // Only a timer that is on listens for clock sets and zone changes.
    wallClock_.SetActive(pacing_.Active());
    zoneWatch_.SetActive(pacing_.Active());
    pacing_.Switched();
}

void TimerPeer::ArmIn(unsigned ms) { qtimer_.start(static_cast<int>(ms)); }

bool TimerPeer::ArmedWithin(unsigned ms) const {
    return qtimer_.isActive() && qtimer_.remainingTime() <= static_cast<int>(ms);
}

void TimerPeer::Disarm() {
    qtimer_.stop();
    wallClock_.CancelAlarm();
}

void TimerPeer::RunStarts() { runStartNs_ = WallClockTimer::Now(); }

void TimerPeer::ArmNamed(unsigned ms) {
    // The handler read the clock to the millisecond somewhere between the
    // start of its run and now; when that straddles a millisecond the later
    // one is taken, so the run never comes early.
    const std::int64_t now = WallClockTimer::Now();
    const std::int64_t base =
        FloorToMs(now) != FloorToMs(runStartNs_) ? FloorToMs(now) : FloorToMs(runStartNs_);
    if (!wallClock_.AlarmAt(base + static_cast<std::int64_t>(ms) * kNsPerMs)) ArmIn(ms);
}

}  // namespace dormivo::gui::qt
