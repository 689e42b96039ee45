// SPDX-License-Identifier: MIT
#include "schedule/daily_rule.h"

#include <cmath>

#include "schedule/task_schedule.h"

namespace dormivo {

namespace {

std::optional<int> DayIndex(std::string_view word) {
    for (int index = 0; index < kWeekDayCount; ++index)
        if (kWeekDayWords[index] == word) return index;
    return std::nullopt;
}

}  // namespace

int WeekDayOf(TDateTime local) {
    // Day 0, 1899-12-30, was a Saturday.
    const auto days = static_cast<std::int64_t>(std::floor(local));
    // The remainder is negative for dates before day 0, so 7 is added; the 5 puts Saturday at its
    // index. Day 2, 1900-01-01, gives (2 + 7 + 5) % 7 = 0, Monday.
    return static_cast<int>(((days % 7) + 7 + 5) % 7);
}

std::optional<WeekDays> ParseWeekDays(std::string_view text) {
    WeekDays days;
    if (text.empty()) return std::nullopt;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = DayIndex(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : DayIndex(item.substr(dash + 1));
        // One bad item rejects the whole text. A trailing comma fails here too: it leaves an empty
        // item, which matches no day word.
        if (!first || !last) return std::nullopt;
        // The end is tested after the day is set, so a single day is set once and "fri-mon" runs
        // 4, 5, 6, 0.
        for (int day = *first;; day = (day + 1) % kWeekDayCount) {
            days.set(day);
            if (day == *last) break;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return days;
}

// Runs are sought from Monday to Sunday and never joined across the week's end: the days of
// "fri-mon" come back as "mon,fri-sun".
std::string WeekDaysText(const WeekDays& days) {
    std::string text;
    for (int day = 0; day < kWeekDayCount;) {
        if (!days.test(day)) {
            ++day;
            continue;
        }
        int end = day;
        while (end + 1 < kWeekDayCount && days.test(end + 1)) ++end;
        const auto add = [&](int index) {
            if (!text.empty()) text += ',';
            text += kWeekDayWords[index];
        };
        if (end - day >= 2) {
            add(day);
            text += '-';
            text += kWeekDayWords[end];
        } else {
            for (int index = day; index <= end; ++index) add(index);
        }
        day = end + 1;
    }
    return text;
}

std::optional<Occurrence> NextOccurrence(const DailyRule& rule, const Clock& clock,
                                         std::int64_t fromMs) {
    if (rule.days.none()) return std::nullopt;
    const TDateTime fromDay = std::floor(LocalDateTime(clock, fromMs));
    const TDateTime timeOfDay = (rule.hour * 60 + rule.minute) / 1440.0;
    // From the day before (a zone's change could bring its time after fromMs)
    // through a whole week after today.
    for (int offset = -1; offset <= kWeekDayCount + 1; ++offset) {
        const TDateTime day = fromDay + offset;
        if (!rule.days.test(WeekDayOf(day))) continue;
        const TDateTime wallClock = day + timeOfDay;
        // Converted anew for each date, since the zone's offset may differ from one day to the
        // next.
        const std::int64_t utcMs = clock.UtcFromLocal(DateTimeToMilliseconds(wallClock));
        // Whole seconds are compared, so an occurrence earlier within fromMs's own second still
        // counts. To get past an occurrence just acted on, a caller has to pass the following
        // second, as TaskEngine::ActAtTarget does.
        if (SecondOf(utcMs) >= SecondOf(fromMs)) return Occurrence{wallClock, utcMs};
    }
    return std::nullopt;
}

}  // namespace dormivo
