/*
 * Plays the message loop for timers on the fake clock. Each entry holds the instant it is due;
 * Advance moves the clock from one due instant to the next and fires there, while Stall and
 * StepClock change the clock first and then adjust the entries.
 */
#include "support/fake_timers.h"

namespace dormivo::test {

void FakeTimers::Attach(gui::TTimer& timer, Pace pace) {
    auto entry = std::make_unique<Entry>(*this, timer, pace);
    timer.SetPeer(entry.get());
    // Called by hand so that a timer already enabled is armed at once.
    entry->Switched();
    entries_.push_back(std::move(entry));
}

void FakeTimers::Entry::Switched() {
    if (pace == Pace::AsShipped) {
        pacing.Switched();
    } else {
        // Switching on (or a new interval) starts the interval afresh.
        Disarm();
        if (timer.Enabled()) ArmIn(timer.Interval());
    }
}

void FakeTimers::Entry::TickSoon() {
    if (pace == Pace::AsShipped) pacing.TickSoon();
}

void FakeTimers::Entry::Fire() {
    ++fired;
    if (pace == Pace::AsShipped) {
        pacing.Due();
        return;
    }
    // Kept to tell whether the handler rearmed or disarmed the timer. If due is unchanged, the
    // next tick counts from the old instant: due at 100 with interval 50 gives 150.
    const std::int64_t was = *due;
    timer.Fire();
    // Unless the handler restarted the timer, the next interval follows.
    if (due == was) due = was + timer.Interval();
}

void FakeTimers::Stall(std::int64_t ms) {
    clock_.AdvanceMs(ms);
    // Overdue instants move up to now, so a timer that missed ten intervals fires once, not ten
    // times.
    for (auto& entry : entries_)
        if (entry->due && *entry->due < clock_.Milliseconds()) entry->due = clock_.Milliseconds();
    Advance(0);
}

void FakeTimers::StepClock(std::int64_t ms) {
    clock_.AdvanceMs(ms);
    for (auto& entry : entries_) {
        // Moving due along with the clock keeps the remaining wait the same.
        if (entry->due) *entry->due += ms;
        if (entry->pace == Pace::AsShipped) entry->pacing.WithinMs(0);
    }
}

void FakeTimers::Advance(std::int64_t ms) {
    const std::int64_t end = clock_.Milliseconds() + ms;
    for (;;) {
        Entry* next = nullptr;
        // Searched afresh after every tick, because a handler may switch any timer. On a tie the
        // one attached first fires first.
        for (auto& entry : entries_) {
            if (entry->timer.Enabled() && entry->due && *entry->due <= end &&
                (!next || *entry->due < *next->due))
                next = entry.get();
        }
        if (!next) break;
        clock_.AdvanceMs(*next->due - clock_.Milliseconds());
        next->Fire();
    }
    clock_.AdvanceMs(end - clock_.Milliseconds());
}

}  // namespace dormivo::test
