// Drives TTimer components from a FakeClock: advancing the clock fires each
// enabled timer whenever its interval has passed, as a message loop would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/ext_ctrls.h"
#include "support/fake_clock.h"

namespace dormivo::test {

class FakeTimers {
public:
    explicit FakeTimers(FakeClock& clock) : clock_(clock) {}

    // Every Interval, or as the program's peers pace it: after each run when
    // the handler said, and within Interval when asked to tick soon.
    enum class Pace { EveryInterval, AsHandlerSays };

    // Becomes the timer's peer; an enabled timer starts its interval now.
    void Attach(gui::TTimer& timer, Pace pace = Pace::EveryInterval);
    // Moves the clock on by ms, firing due timers at their exact instants.
    void Advance(std::int64_t ms);
    // The process stands still for ms (a blocked loop, a stopped or
    // sleeping machine): the clock moves on without ticks, then each timer
    // that came due meanwhile fires once and counts its interval from there.
    void Stall(std::int64_t ms);
    // The wall clock jumps by ms (either way); the timers keep their pace.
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
    struct Entry : gui::ComponentPeer {
        FakeTimers* owner = nullptr;
        gui::TTimer* timer = nullptr;
        Pace pace = Pace::EveryInterval;
        std::int64_t nextDue = 0;
        std::int64_t fired = 0;
        bool firing = false;
        void Changed(std::string_view property) override;
        void Perform(std::string_view action) override;
    };

    FakeClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace dormivo::test
