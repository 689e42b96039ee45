// The model's timer, paced by TimerPacing. The instant the handler names for
// its next run is an instant of the wall clock (the model reads the time
// from it), so the peer sleeps until exactly then on a wall-clock alarm; a
// precise single-shot QTimer serves the relative wake-ups (the interval, a
// request to tick soon, a system without the alarm). A set of the wall
// clock or a change of the time zone runs it at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/qt/time_zone_watch.h"
#include "platform/gui/qt/wall_clock_timer.h"
#include "platform/gui/timer_pacing.h"

namespace dormivo::gui::qt {

class TimerPeer : public QObject, public TimerPeerCalls, private TimerArming {
public:
    explicit TimerPeer(TTimer& timer);
    ~TimerPeer() override;
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;

private:
    void Switched() override;
    void TickSoon() override { pacing_.TickSoon(); }
    void ArmIn(unsigned ms) override;
    bool ArmedWithin(unsigned ms) const override;
    void ArmNamed(unsigned ms) override;
    void Disarm() override;
    void RunStarts() override;

    TTimer& timer_;
    TimerPacing pacing_;
    QTimer qtimer_;
    WallClockTimer wallClock_;
    TimeZoneWatch zoneWatch_;
    // The wall clock just before the handler ran.
    std::int64_t runStartNs_ = 0;
};

}  // namespace dormivo::gui::qt
