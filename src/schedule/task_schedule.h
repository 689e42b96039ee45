// The running task's timing as a value, apart from any control: its target
// (as the wall clock names it and as a real instant), when it was last looked
// at, and what is still to come before it (the minute's warning, the power
// back end's preparation). A look at an instant says what is due then; the
// schedule also says how long nothing can change, for the countdown shown or
// unseen. Instants are real ones, in ms since 1899-12-30 00:00 UTC.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/os/power_system.h"
#include "platform/rtl/date_time.h"

namespace dormivo {

// The first millisecond of the second an instant lies in. Two instants are
// in one second exactly when the wall clock's "yyyy-m-d-h-n-s" texts of them
// are equal, as long as no change of offset lies between them.
std::int64_t SecondOf(std::int64_t ms);

// Whether the target's instant follows the zone's rules (a clock time) or
// lies a count of elapsed time ahead.
enum class TargetKind { Elapsed, WallClock };

// Whether anyone can see the countdown's figures: they count only then.
enum class Countdown { Shown, Unseen };

// What a look at the task finds.
struct TaskLook {
    enum class Moment {
        Ahead,   // the target second is still to come
        Due,     // now is the target second
        Late,    // it passed unseen, but so recently that it still counts
        Missed,  // it passed unseen, too long ago: the task ends with a notice
        Past     // it passed and was looked at then (nothing left to do)
    };
    Moment moment = Moment::Ahead;
    // The minute's warning comes now.
    bool warn = false;
    // The power back end hears now that this action is close.
    std::optional<os::PowerAction> prepare;
};

class TaskSchedule {
public:
    // No task.
    TaskSchedule() = default;
    // A new target, set at nowMs.
    TaskSchedule(TDateTime target, std::int64_t targetMs, TargetKind kind, std::int64_t nowMs);

    // 0 while no task runs.
    TDateTime Target() const { return target_; }
    std::int64_t TargetMs() const { return targetMs_; }
    TargetKind Kind() const { return kind_; }
    bool SameTarget(TDateTime target, std::int64_t targetMs) const;

    // A wall-clock target's real instant under the zone's rules as they are
    // now: a change of zone moves it as it moves the clock.
    void Relocate(std::int64_t targetMs);

    // Looks at the task at nowMs with the action that would be carried out
    // (none: nothing is prepared). Each look is remembered: a target second
    // between two looks was missed.
    TaskLook Look(std::int64_t nowMs, std::optional<os::PowerAction> action);

    // How long after nowMs a look can first find or show something new;
    // nothing while the countdown is unseen and its target has passed.
    std::optional<std::int64_t> MsUntilChange(std::int64_t nowMs, Countdown countdown) const;

private:
    TDateTime target_ = 0;
    std::int64_t targetMs_ = 0;
    TargetKind kind_ = TargetKind::WallClock;
    // The last look; at first, when the target was set if its second had
    // passed then, else the instant just before that second.
    std::int64_t lastLookMs_ = 0;
    // More than a minute was left when the target was set; the first look
    // within the minute announces the action.
    bool warningDue_ = false;
    // The action the power back end was told is close, for this target.
    std::optional<os::PowerAction> preparedFor_;
};

}  // namespace dormivo
