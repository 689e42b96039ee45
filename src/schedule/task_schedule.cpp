#include "schedule/task_schedule.h"

#include <algorithm>

namespace dormivo {

namespace {
constexpr std::int64_t kWarningAheadMs = 60 * 1000;
// A missed target second is still carried out up to this long after its end.
constexpr std::int64_t kLateLimitMs = 60 * 1000;
// How long before the target second the power back end hears what is coming,
// so that the request itself goes out at the second's start.
constexpr std::int64_t kPrepareAheadMs = 2000;
// The longest sleep while the figures are seen: a step of the clock that
// went unnoticed shows for at most this.
constexpr std::int64_t kLongestShownSleepMs = 1000;
// The longest sleep while they are not: the clock, the zone and resume are
// heard, so this only bounds what a change nobody told of can cost.
constexpr std::int64_t kLongestUnseenSleepMs = 3600 * 1000;
// Far beyond any calendar, yet far from the limits of the arithmetic: a
// target of an absurd count is held here, never due, and every sum and
// difference with a clock's instant stays exact.
constexpr std::int64_t kFarthestMs = std::int64_t{1} << 62;

std::int64_t Bounded(std::int64_t ms) { return std::clamp(ms, -kFarthestMs, kFarthestMs); }

// Setting a target is no look at it. A target in the second it was set, or
// later, has not been seen yet, however late the first look comes: a count
// of 0 set just before a second ends is late at a look just after, never
// "already past". Only a target in an earlier second was past when set.
std::int64_t LookBefore(std::int64_t targetMs, std::int64_t nowMs) {
    const std::int64_t second = SecondOf(targetMs);
    return second >= SecondOf(nowMs) ? std::min(nowMs, second - 1) : nowMs;
}
}  // namespace

std::int64_t SecondOf(std::int64_t ms) { return (ms >= 0 ? ms / 1000 : (ms - 999) / 1000) * 1000; }

TaskSchedule::TaskSchedule(TDateTime target, std::int64_t targetMs, TargetKind kind,
                           std::int64_t nowMs)
    : target_(target),
      targetMs_(Bounded(targetMs)),
      kind_(kind),
      lastLookMs_(LookBefore(targetMs_, nowMs)),
      warningDue_(targetMs_ - nowMs > kWarningAheadMs) {}

bool TaskSchedule::SameTarget(TDateTime target, std::int64_t targetMs) const {
    return target == target_ && Bounded(targetMs) == targetMs_;
}

void TaskSchedule::Relocate(std::int64_t targetMs) { targetMs_ = Bounded(targetMs); }

TaskLook TaskSchedule::Look(std::int64_t nowMs, std::optional<os::PowerAction> action) {
    const std::int64_t previousMs = lastLookMs_;
    lastLookMs_ = nowMs;
    const std::int64_t second = SecondOf(targetMs_);
    TaskLook look;
    if (SecondOf(nowMs) == second) {
        look.moment = TaskLook::Moment::Due;
    } else if (nowMs >= second + 1000) {
        // The loop or the machine stood still (or the clock jumped) across
        // the target second: late but close is still wanted, later is not.
        if (previousMs >= second)
            look.moment = TaskLook::Moment::Past;
        else if (nowMs - (second + 1000) <= kLateLimitMs)
            look.moment = TaskLook::Moment::Late;
        else
            look.moment = TaskLook::Moment::Missed;
    }
    if (look.moment != TaskLook::Moment::Ahead) {
        warningDue_ = false;
        return look;
    }
    if (warningDue_ && targetMs_ - nowMs <= kWarningAheadMs) {
        warningDue_ = false;
        look.warn = true;
    }
    if (second - nowMs <= kPrepareAheadMs && action && preparedFor_ != action) {
        preparedFor_ = action;
        look.prepare = action;
    }
    return look;
}

std::optional<std::int64_t> TaskSchedule::MsUntilChange(std::int64_t nowMs,
                                                        Countdown countdown) const {
    // The warning, the preparation and the target second can make a
    // difference; after the target, nothing does.
    const std::int64_t second = SecondOf(targetMs_);
    std::optional<std::int64_t> wait;
    const auto consider = [&](std::int64_t instant) {
        if (instant > nowMs) wait = std::min(wait.value_or(instant - nowMs), instant - nowMs);
    };
    if (warningDue_) consider(targetMs_ - kWarningAheadMs);
    if (!preparedFor_) consider(second - kPrepareAheadMs);
    consider(second);
    if (countdown == Countdown::Unseen) {
        if (!wait) return std::nullopt;
        return std::min(*wait, kLongestUnseenSleepMs);
    }
    // On screen, the figures too: whole seconds of |target - now|, each taken
    // a millisecond late so that the figures computed then have surely moved.
    const std::int64_t left = targetMs_ - nowMs;
    consider(nowMs + (left > 0 ? left % 1000 + 1 : 1000 - (-left) % 1000 + 1));
    return std::clamp<std::int64_t>(*wait, 1, kLongestShownSleepMs);
}

}  // namespace dormivo
