// A time zone for tests, from a POSIX TZ rule (the footer of a zone's tzdata
// file, e.g. "CET-1CEST,M3.5.0,M10.5.0/3"): a standard offset and, optionally,
// daylight saving between two yearly "month, week, weekday" changes. The same
// rules on every platform, so the tests of a zone run under Wine too.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::test {

class FakeZone {
public:
    // Throws std::invalid_argument for a rule it cannot read.
    explicit FakeZone(std::string rule);

    const std::string& Rule() const { return rule_; }
    // Local time minus UTC at a real instant (ms since 1899-12-30 00:00 UTC).
    std::int64_t OffsetMs(std::int64_t utcMs) const;
    // The year's changes as real instants: to daylight saving, then back.
    std::int64_t StartOfDaylight(int year) const;
    std::int64_t EndOfDaylight(int year) const;
    bool HasDaylight() const { return hasDaylight_; }

private:
    struct Change {
        int month = 0, week = 0, weekday = 0;  // week 5: the last
        std::int64_t atMs = 2 * 3'600'000;     // local time of day of the change
    };
    // The change's local instant in the year, ms since 1899-12-30 00:00.
    static std::int64_t LocalInstant(const Change& change, int year);

    std::string rule_;
    std::int64_t standard_ = 0;
    std::int64_t daylight_ = 0;
    bool hasDaylight_ = false;
    Change start_, end_;
};

// The zones the tests use, with their rules since 2007 (2008 in Australia).
namespace zones {
inline const char* const kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline const char* const kNewYork = "EST5EDT,M3.2.0,M11.1.0";
inline const char* const kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";
inline const char* const kLordHowe = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";

// Each with its tzdata name: both hemispheres, and a change of half an hour.
struct Named {
    const char* name;
    const char* rule;
};
inline const Named kAll[] = {{"Europe/Berlin", kBerlin},
                             {"America/New_York", kNewYork},
                             {"Australia/Sydney", kSydney},
                             {"Australia/Lord_Howe", kLordHowe}};
}  // namespace zones

}  // namespace dormivo::test
