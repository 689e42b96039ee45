// The model's timer on a precise single-shot QTimer: after each run it sleeps
// until the instant the handler named (Interval when it named none), wakes
// within Interval when asked to tick soon, and at once when the wall clock is
// set. Switching it on restarts the interval.
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/qt/clock_change_watcher.h"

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

    TTimer& timer_;
    QTimer qtimer_;
    ClockChangeWatcher clockWatcher_;
    bool running_ = false;
    // While running: switched off and on again, or asked to run within this many ms.
    bool restarted_ = false;
    int soonMs_ = -1;
};

}  // namespace dormivo::gui::qt
