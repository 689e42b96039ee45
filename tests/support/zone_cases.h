// Wall-clock times around changes of offset in the tested zones and the real
// instant each one is reached at: a skipped time at the end of its gap, a
// repeated one the first time. The same table checks each platform's clock.
#pragma once

#include <cstdint>

#include "platform/rtl/date_time.h"

namespace dormivo::test {

struct LocalToUtcCase {
    const char* zone;  // tzdata name
    DateTimeFields local;
    DateTimeFields utc;
    const char* why;
};

inline const LocalToUtcCase kLocalToUtcCases[] = {
    {"Europe/Berlin", {2021, 3, 28, 2, 30}, {2021, 3, 28, 1, 0}, "skipped: 03:00 CEST"},
    {"Europe/Berlin", {2021, 10, 31, 2, 30}, {2021, 10, 31, 0, 30}, "repeated: CEST"},
    {"Europe/Berlin", {2021, 7, 1, 12, 0}, {2021, 7, 1, 10, 0}, "no change"},
    {"America/New_York", {2021, 3, 14, 2, 0}, {2021, 3, 14, 7, 0}, "skipped: 03:00 EDT"},
    {"America/New_York", {2021, 11, 7, 1, 59}, {2021, 11, 7, 5, 59}, "repeated: EDT"},
    {"Australia/Sydney", {2021, 10, 3, 2, 45}, {2021, 10, 2, 16, 0}, "skipped: 03:00 AEDT"},
    {"Australia/Sydney", {2021, 4, 4, 2, 15}, {2021, 4, 3, 15, 15}, "repeated: AEDT"},
    {"Australia/Lord_Howe", {2021, 10, 3, 2, 10}, {2021, 10, 2, 15, 30}, "skipped: 02:30 +11"},
    {"Australia/Lord_Howe", {2021, 4, 4, 1, 45}, {2021, 4, 3, 14, 45}, "repeated: +11"},
};

}  // namespace dormivo::test
