// SPDX-License-Identifier: MIT
// A task that repeats: one time of day, on chosen days of the week. Its next
// occurrence follows the zone's rules as a time of day does (a skipped time
// acts at the end of the gap, a repeated one at its first occurrence), and is
// never one whose second has already passed.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"

namespace dormivo {

// Monday first: the order of the day words and of the window's day boxes.
inline constexpr int kWeekDayCount = 7;
inline constexpr std::string_view kWeekDayWords[kWeekDayCount] = {"mon", "tue", "wed", "thu",
                                                                  "fri", "sat", "sun"};

// The days a repeating task acts on, by their index in kWeekDayWords.
using WeekDays = std::bitset<kWeekDayCount>;
inline const WeekDays kEveryDay = WeekDays().set();

// The index in kWeekDayWords of the day a local date-time falls on.
int WeekDayOf(TDateTime local);

// "mon-fri", "mon,wed,sat-sun", "fri-mon" (a range may wrap past Sunday);
// nothing for any other text, an empty one included.
std::optional<WeekDays> ParseWeekDays(std::string_view text);
// The shortest such text: runs of three days or more as a range
// ("mon-fri", "mon,wed,sat,sun", "mon-sun"); empty for no day.
std::string WeekDaysText(const WeekDays& days);

struct DailyRule {
    int hour = 0, minute = 0;
    WeekDays days = kEveryDay;
    bool operator==(const DailyRule&) const = default;
};

// One occurrence: the time of day on its date as the fields name it, and
// the real instant that reading stands for under the zone's rules now.
struct Occurrence {
    TDateTime wallClock = 0;
    std::int64_t utcMs = 0;
};

// The first occurrence whose second is fromMs's or later (ms since
// 1899-12-30 00:00 UTC); nothing when the rule has no day.
std::optional<Occurrence> NextOccurrence(const DailyRule& rule, const Clock& clock,
                                         std::int64_t fromMs);

}  // namespace dormivo
