#include "platform/gui/timer_pacing.h"

#include <algorithm>

#include "platform/gui/ext_ctrls.h"

namespace dormivo::gui {

bool TimerPacing::Active() const { return timer_.Enabled() && timer_.Interval() > 0; }

void TimerPacing::Switched() {
    if (running_) restarted_ = true;
    arming_.Disarm();
    if (Active()) arming_.ArmIn(timer_.Interval());
}

void TimerPacing::TickSoon() { WithinMs(timer_.Interval()); }

void TimerPacing::WithinMs(unsigned ms) {
    if (!Active()) return;
    if (running_) {
        soonMs_ = std::min(soonMs_, ms);
        return;
    }
    if (!arming_.ArmedWithin(ms)) arming_.ArmIn(ms);
}

void TimerPacing::Due() {
    // A modal loop inside the handler must not run it again: it comes again
    // once the handler is done.
    if (running_) {
        soonMs_ = 0;
        return;
    }
    arming_.Disarm();
    running_ = true;
    restarted_ = false;
    soonMs_ = kNotAsked;
    arming_.RunStarts();
    timer_.Fire();
    running_ = false;
    if (!Active()) return;
    if (restarted_) {
        // Switching it on again armed the interval already.
        if (soonMs_ != kNotAsked) WithinMs(soonMs_);
        return;
    }
    const unsigned next = timer_.NextTickIn();
    if (next == TTimer::kUntilAsked) {
        if (soonMs_ != kNotAsked) arming_.ArmIn(soonMs_);
        return;
    }
    if (soonMs_ < next)
        arming_.ArmIn(soonMs_);
    else
        arming_.ArmNamed(next);
}

}  // namespace dormivo::gui
