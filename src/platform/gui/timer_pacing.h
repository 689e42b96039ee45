// How a TTimer is paced, for every peer and the test fakes alike: after each
// run it sleeps until the instant the handler named (Interval when it named
// none, not at all when it said nothing will change unless told); asked to tick soon, or hearing
// the clock change, it runs within the time asked; switched on (again) it starts the interval
// afresh; a run asked for while the handler is still running (from a modal loop inside it) comes
// once the handler is done. The peers only arm and disarm.
#pragma once

namespace dormivo::gui {

class TTimer;

// The native timers a peer arms for its TimerPacing.
class TimerArming {
public:
    virtual ~TimerArming() = default;
    // A run in ms from now, replacing the relative wake-up armed before (a
    // named instant may stay: whichever comes first runs the handler).
    virtual void ArmIn(unsigned ms) = 0;
    // The relative wake-up is armed and comes within ms.
    virtual bool ArmedWithin(unsigned ms) const = 0;
    // A run at the instant the handler named: ms after the clock it read.
    virtual void ArmNamed(unsigned ms) { ArmIn(ms); }
    virtual void Disarm() = 0;
    // The handler is about to run (a peer may note the clock here).
    virtual void RunStarts() {}
};

class TimerPacing {
public:
    TimerPacing(TTimer& timer, TimerArming& arming) : timer_(timer), arming_(arming) {}
    TimerPacing(const TimerPacing&) = delete;
    TimerPacing& operator=(const TimerPacing&) = delete;

    // Enabled or Interval changed: on, the interval starts afresh.
    void Switched();
    // The next run comes within ms at the latest (tick soon: Interval; a
    // clock set or a change of time zone: 0).
    void WithinMs(unsigned ms);
    void TickSoon();
    // The armed wake-up came: runs the handler and arms the next one.
    void Due();

    bool Active() const;

private:
    static constexpr unsigned kNotAsked = ~0u;

    TTimer& timer_;
    TimerArming& arming_;
    bool running_ = false;
    // While running: switched off and on again, or asked to run within soonMs_.
    bool restarted_ = false;
    unsigned soonMs_ = kNotAsked;
};

}  // namespace dormivo::gui
