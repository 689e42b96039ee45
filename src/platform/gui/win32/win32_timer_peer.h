// The model's timer on a window timer of the application window, one run per
// arming: after each run it sleeps until the instant the handler named
// (Interval when it named none), wakes within Interval when asked to tick
// soon, and at once when the wall clock, the time zone or the power state
// changes. Switching it on (again) starts the interval afresh. A window
// timer is as precise as the system's timer tick.
#pragma once

#include <algorithm>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class TimerPeer : public ComponentPeer {
public:
    TimerPeer(PeerContext& context, TTimer& timer) : context_(context), timer_(timer) {
        id_ = context_.AddTimer([this] { Run(); });
        context_.AddClockListener(this, [this] { WithinMs(0); });
        timer_.SetPeer(this);
        Changed("Enabled");
    }
    ~TimerPeer() override {
        context_.CancelPosts(this);
        context_.RemoveClockListener(this);
        context_.RemoveTimer(id_);
        if (timer_.Peer() == this) timer_.SetPeer(nullptr);
    }
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;

    void Changed(std::string_view property) override {
        if (property != "Enabled" && property != "Interval") return;
        if (running_) restarted_ = true;
        if (timer_.Enabled() && timer_.Interval() > 0)
            Arm(timer_.Interval());
        else
            Disarm();
    }

    void Perform(std::string_view action) override {
        if (action == "TickSoon") WithinMs(timer_.Interval());
    }

private:
    static constexpr UINT kNotAsked = ~0u;

    void Arm(UINT ms) {
        if (ms == 0) {
            // Sooner than a window timer can be.
            context_.Post(this, [this] { Run(); });
        } else {
            SetTimer(context_.ApplicationWindow(), id_, ms, nullptr);  // replaces a running one
        }
        dueAt_ = GetTickCount64() + ms;
        armed_ = true;
    }
    void Disarm() {
        KillTimer(context_.ApplicationWindow(), id_);
        context_.CancelPosts(this);
        armed_ = false;
    }
    void WithinMs(UINT ms) {
        if (!timer_.Enabled() || timer_.Interval() == 0) return;
        if (running_) {
            soonMs_ = std::min(soonMs_, ms);
            return;
        }
        if (!armed_ || dueAt_ > GetTickCount64() + ms) Arm(ms);
    }
    void Run() {
        // A modal loop inside the handler must not run it again: it comes
        // again once the handler is done.
        if (running_) {
            soonMs_ = 0;
            return;
        }
        Disarm();
        running_ = true;
        restarted_ = false;
        soonMs_ = kNotAsked;
        timer_.Fire();
        running_ = false;
        if (!timer_.Enabled()) return;
        if (restarted_ && armed_) {
            if (soonMs_ != kNotAsked) WithinMs(soonMs_);
            return;
        }
        Arm(std::min<UINT>(timer_.NextTickIn(), soonMs_));
    }

    PeerContext& context_;
    TTimer& timer_;
    UINT_PTR id_ = 0;
    bool armed_ = false;
    ULONGLONG dueAt_ = 0;
    bool running_ = false;
    // While running: switched off and on again, or asked to run within this many ms.
    bool restarted_ = false;
    UINT soonMs_ = kNotAsked;
};

}  // namespace dormivo::gui::win32
