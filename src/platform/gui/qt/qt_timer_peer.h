// The model's timer. The instant the handler names for its next run is an
// instant of the wall clock (the model reads the time from it), so the peer
// sleeps until exactly then on a wall-clock alarm; a precise single-shot
// QTimer serves Interval (the first run, and when the handler names none),
// a request to tick soon, and a system without the alarm. A set of the wall
// clock or a change of the time zone runs it at once. Switching it on restarts the interval.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/qt/time_zone_watch.h"
#include "platform/gui/qt/wall_clock_timer.h"

namespace dormivo::gui::qt {

class TimerPeer : public QObject, public ComponentPeer {
public:
    explicit TimerPeer(TTimer& timer);
    ~TimerPeer() override;
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;

    void Changed(std::string_view property) override;
    void Perform(std::string_view action) override;

private:
    void Run();
    // The next run comes within ms at the latest.
    void WithinMs(int ms);
    // The next run at the handler's instant: ms after the millisecond of the
    // wall clock it read the time in, which lies between before and after.
    void SleepAfterRun(std::int64_t beforeNs, std::int64_t afterNs, unsigned ms);

    TTimer& timer_;
    QTimer qtimer_;
    WallClockTimer wallClock_;
    TimeZoneWatch zoneWatch_;
    bool running_ = false;
    // While running: switched off and on again, or asked to run within this many ms.
    bool restarted_ = false;
    int soonMs_ = -1;
};

}  // namespace dormivo::gui::qt
