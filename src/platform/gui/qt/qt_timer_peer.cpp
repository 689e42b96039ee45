#include "platform/gui/qt/qt_timer_peer.h"

#include <algorithm>

namespace dormivo::gui::qt {

TimerPeer::TimerPeer(TTimer& timer) : timer_(timer), clockWatcher_([this] { WithinMs(0); }) {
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
    if (on)
        qtimer_.start(static_cast<int>(timer_.Interval()));
    else
        qtimer_.stop();
    clockWatcher_.SetActive(on);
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
    if (!qtimer_.isActive() || qtimer_.remainingTime() > ms) qtimer_.start(ms);
}

void TimerPeer::Run() {
    // A modal loop inside the handler must not run it again: it comes again
    // once the handler is done.
    if (running_) {
        soonMs_ = 0;
        return;
    }
    running_ = true;
    restarted_ = false;
    soonMs_ = -1;
    timer_.Fire();
    running_ = false;
    if (!timer_.Enabled()) return;
    if (restarted_ && qtimer_.isActive()) {
        if (soonMs_ >= 0) WithinMs(soonMs_);
        return;
    }
    int next = static_cast<int>(timer_.NextTickIn());
    if (soonMs_ >= 0) next = std::min(next, soonMs_);
    qtimer_.start(next);
}

}  // namespace dormivo::gui::qt
