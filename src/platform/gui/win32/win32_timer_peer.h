// The model's timer on a window timer of the application window. Switching
// it on (again) starts the interval afresh.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class TimerPeer : public ComponentPeer {
public:
    TimerPeer(PeerContext& context, TTimer& timer) : context_(context), timer_(timer) {
        id_ = context_.AddTimer([this] { timer_.Fire(); });
        timer_.SetPeer(this);
        Changed("Enabled");
    }
    ~TimerPeer() override {
        context_.RemoveTimer(id_);
        if (timer_.Peer() == this) timer_.SetPeer(nullptr);
    }
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;

    void Changed(std::string_view property) override {
        if (property != "Enabled" && property != "Interval") return;
        const HWND window = context_.ApplicationWindow();
        if (timer_.Enabled() && timer_.Interval() > 0)
            SetTimer(window, id_, timer_.Interval(), nullptr);  // also restarts a running one
        else
            KillTimer(window, id_);
    }

private:
    PeerContext& context_;
    TTimer& timer_;
    UINT_PTR id_ = 0;
};

}  // namespace dormivo::gui::win32
