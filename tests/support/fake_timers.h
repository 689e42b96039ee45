// Drives TTimer components from a FakeClock: advancing the clock fires each
// enabled timer when it comes due, as a message loop would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/timer_pacing.h"
#include "support/fake_clock.h"

namespace dormivo::test {

class FakeTimers {
public:
    explicit FakeTimers(FakeClock& clock) : clock_(clock) {}

    // Every Interval, whatever the handler says (a reference that sees each
    // change at once), or paced by the program's own TimerPacing as the
    // peers pace it: after each run when the handler said, within Interval
    // when asked to tick soon, at once when the wall clock is set.
    enum class Pace { EveryInterval, AsShipped };

    // Becomes the timer's peer; an enabled timer starts its interval now.
    void Attach(gui::TTimer& timer, Pace pace = Pace::EveryInterval);
    // Moves the clock on by ms, firing due timers at their exact instants.
    void Advance(std::int64_t ms);
    // The process stands still for ms (a blocked loop, a stopped or
    // sleeping machine): the clock moves on without ticks, then each timer
    // that came due meanwhile fires once and counts its interval from there.
    void Stall(std::int64_t ms);
    // The wall clock jumps by ms (either way). Waits keep their length; a
    // timer paced as shipped hears the set and runs at once.
    void StepClock(std::int64_t ms);
    // Moves on one tick at a time until done() or the limit has passed;
    // returns whether done() became true.
    template <typename Done>
    bool AdvanceUntil(Done done, std::int64_t limitMs, std::int64_t stepMs = 1) {
        for (std::int64_t passed = 0; passed < limitMs; passed += stepMs) {
            Advance(stepMs);
            if (done()) return true;
        }
        return false;
    }

    // How often each attached timer fired, in attach order.
    std::int64_t Fired(std::size_t index = 0) const { return entries_[index]->fired; }

private:
    struct Entry : gui::TimerPeerCalls, gui::TimerArming {
        Entry(FakeTimers& owner, gui::TTimer& timer, Pace pace)
            : owner(owner), timer(timer), pace(pace), pacing(timer, *this) {}
        FakeTimers& owner;
        gui::TTimer& timer;
        const Pace pace;
        gui::TimerPacing pacing;
        std::optional<std::int64_t> due;
        std::int64_t fired = 0;

        std::int64_t Now() const { return owner.clock_.Milliseconds(); }
        void Fire();
        void Switched() override;
        void TickSoon() override;
        void ArmIn(unsigned ms) override { due = Now() + ms; }
        bool ArmedWithin(unsigned ms) const override { return due && *due <= Now() + ms; }
        void Disarm() override { due.reset(); }
    };

    FakeClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace dormivo::test
