// The model's timer on a precise QTimer; switching it on restarts the interval.
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/gui/ext_ctrls.h"

namespace dormivo::gui::qt {

class TimerPeer : public QObject, public ComponentPeer {
public:
    explicit TimerPeer(TTimer& timer) : timer_(timer) {
        qtimer_.setTimerType(Qt::PreciseTimer);
        connect(&qtimer_, &QTimer::timeout, this, [this] { timer_.Fire(); });
        timer_.SetPeer(this);
        Changed("Interval");
    }
    ~TimerPeer() override {
        if (timer_.Peer() == this) timer_.SetPeer(nullptr);
    }

    void Changed(std::string_view property) override {
        if (property != "Enabled" && property != "Interval") return;
        qtimer_.setInterval(static_cast<int>(timer_.Interval()));
        if (timer_.Enabled())
            qtimer_.start();
        else
            qtimer_.stop();
    }

private:
    TTimer& timer_;
    QTimer qtimer_;
};

}  // namespace dormivo::gui::qt
