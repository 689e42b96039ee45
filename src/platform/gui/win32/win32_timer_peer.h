// The model's timer, paced by TimerPacing, on a window timer of the
// application window: one run per arming. It also runs at once when the
// wall clock, the time zone or the power state changes. A window timer is
// as precise as the system's timer tick.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/timer_pacing.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class TimerPeer : public TimerPeerCalls, private TimerArming {
public:
    TimerPeer(PeerContext& context, TTimer& timer)
        : context_(context), timer_(timer), pacing_(timer, *this) {
        id_ = context_.AddTimer([this] { pacing_.Due(); });
        context_.AddClockListener(this, [this] { pacing_.WithinMs(0); });
        timer_.SetPeer(this);
        Switched();
    }
    ~TimerPeer() override {
        context_.CancelPosts(this);
        context_.RemoveClockListener(this);
        context_.RemoveTimer(id_);
        if (timer_.Peer() == this) timer_.SetPeer(nullptr);
    }
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;

private:
    void Switched() override { pacing_.Switched(); }
    void TickSoon() override { pacing_.TickSoon(); }
    void ArmIn(unsigned ms) override {
        if (ms == 0) {
            // Sooner than a window timer can be.
            KillTimer(context_.ApplicationWindow(), id_);
            context_.Post(this, [this] { pacing_.Due(); });
        } else {
            context_.CancelPosts(this);
            context_.ArmTimer(id_, ms);  // replaces a running one
        }
        dueAt_ = GetTickCount64() + ms;
        armed_ = true;
    }
    bool ArmedWithin(unsigned ms) const override {
        return armed_ && dueAt_ <= GetTickCount64() + ms;
    }
    void Disarm() override {
        KillTimer(context_.ApplicationWindow(), id_);
        context_.CancelPosts(this);
        armed_ = false;
    }

    PeerContext& context_;
    TTimer& timer_;
    TimerPacing pacing_;
    UINT_PTR id_ = 0;
    bool armed_ = false;
    ULONGLONG dueAt_ = 0;
};

}  // namespace dormivo::gui::win32
