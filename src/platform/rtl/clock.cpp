#include "platform/rtl/clock.h"

#include <algorithm>
#include <optional>

#include "platform/rtl/date_time.h"

namespace dormivo {

namespace {
// Every real zone's offset lies within a day of UTC, so instants a day either
// side of a reading lie before and after any change of offset around it.
constexpr std::int64_t kDayMs = 86'400'000;
}  // namespace

SystemTime Clock::LocalTime() const {
    const DateTimeFields f = MillisecondsToFields(LocalMsAt(UtcMilliseconds()));
    return {f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second, f.Millisecond};
}

std::int64_t Clock::UtcFromLocal(std::int64_t localMs) const {
    const std::int64_t offsetBefore = UtcOffsetMs(localMs - kDayMs);
    const std::int64_t offsetAfter = UtcOffsetMs(localMs + kDayMs);
    std::optional<std::int64_t> first;
    for (const std::int64_t offset : {offsetBefore, offsetAfter}) {
        const std::int64_t candidate = localMs - offset;
        if (LocalMsAt(candidate) == localMs) first = std::min(first.value_or(candidate), candidate);
    }
    if (first) return *first;
    if (offsetAfter <= offsetBefore)
        return localMs - offsetBefore;  // no gap found: keep the rule before
    // Skipped: the first instant at which the clock reads past localMs is the
    // change itself, where the clock jumps to the end of the gap.
    std::int64_t low = localMs - offsetAfter;    // before the change: reads earlier
    std::int64_t high = localMs - offsetBefore;  // after it: reads later
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (LocalMsAt(middle) > localMs ? high : low) = middle;
    }
    return high;
}

}  // namespace dormivo
