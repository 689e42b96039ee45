#include "support/fake_timers.h"

#include <algorithm>

namespace dormivo::test {

void FakeTimers::Attach(gui::TTimer& timer, Pace pace) {
    auto entry = std::make_unique<Entry>();
    entry->owner = this;
    entry->timer = &timer;
    entry->pace = pace;
    entry->nextDue = clock_.Milliseconds() + timer.Interval();
    timer.SetPeer(entry.get());
    entries_.push_back(std::move(entry));
}

void FakeTimers::Entry::Changed(std::string_view property) {
    // Switching on (or a new interval) starts the interval afresh.
    if (property == "Enabled" || property == "Interval")
        nextDue = owner->clock_.Milliseconds() + timer->Interval();
}

void FakeTimers::Entry::Perform(std::string_view action) {
    if (action != "TickSoon" || pace != Pace::AsHandlerSays || firing) return;
    nextDue = std::min(nextDue, owner->clock_.Milliseconds() + timer->Interval());
}

void FakeTimers::Stall(std::int64_t ms) {
    clock_.AdvanceMs(ms);
    for (auto& entry : entries_)
        if (entry->nextDue < clock_.Milliseconds()) entry->nextDue = clock_.Milliseconds();
    Advance(0);
}

void FakeTimers::StepClock(std::int64_t ms) {
    clock_.AdvanceMs(ms);
    for (auto& entry : entries_) entry->nextDue += ms;
}

void FakeTimers::Advance(std::int64_t ms) {
    const std::int64_t end = clock_.Milliseconds() + ms;
    for (;;) {
        Entry* next = nullptr;
        for (auto& entry : entries_) {
            if (entry->timer->Enabled() && entry->nextDue <= end &&
                (!next || entry->nextDue < next->nextDue))
                next = entry.get();
        }
        if (!next) break;
        clock_.AdvanceMs(next->nextDue - clock_.Milliseconds());
        const std::int64_t due = next->nextDue;
        ++next->fired;
        next->firing = true;
        next->timer->Fire();
        next->firing = false;
        // Unless the handler restarted the timer, the next interval follows.
        if (next->nextDue == due)
            next->nextDue += next->pace == Pace::AsHandlerSays ? next->timer->NextTickIn()
                                                               : next->timer->Interval();
    }
    clock_.AdvanceMs(end - clock_.Milliseconds());
}

}  // namespace dormivo::test
