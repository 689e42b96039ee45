/*
 * Turns a POSIX zone rule into offsets from UTC in milliseconds. The constructor reads the rule
 * once, left to right, into the standard offset and, if more follows, the daylight offset and two
 * yearly changes. OffsetMs works out both changes for the year of the asked instant and compares
 * it with them. Stored offsets are local time minus UTC, so a real instant is local time minus an
 * offset.
 */
#include "support/fake_zone.h"

#include <cctype>
#include <stdexcept>

#include "platform/rtl/date_time.h"

namespace dormivo::test {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// Reads the rule left to right; fails on anything unexpected.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}
    bool AtEnd() const { return at_ == text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    void Expect(char c) {
        if (!Take(c)) Fail();
    }
    bool NextIs(char c) const { return !AtEnd() && text_[at_] == c; }
    bool NextIsName() const {
        return !AtEnd() &&
               (text_[at_] == '<' || std::isalpha(static_cast<unsigned char>(text_[at_])));
    }
    // A name in angle brackets may hold digits and signs, as in <+1030>; a bare one ends before
    // the first digit or sign. An empty or unclosed name fails.
    void SkipName() {
        if (Take('<')) {
            while (!Take('>')) Next();
        } else if (!NextIsName()) {
            Fail();
        } else {
            while (NextIsName()) Next();
        }
    }
    int Number() {
        if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) Fail();
        int value = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            value = value * 10 + (Next() - '0');
        return value;
    }
    // [+-]hh[:mm[:ss]] in ms.
    std::int64_t Time() {
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        std::int64_t ms = Number() * 3'600'000LL;
        if (Take(':')) ms += Number() * 60'000LL;
        if (Take(':')) ms += Number() * 1000LL;
        // The sign covers the minutes too: -10:30 gives 36,000,000 + 1,800,000, then -37,800,000.
        return sign * ms;
    }
    [[noreturn]] void Fail() const {
        throw std::invalid_argument("unreadable zone rule: " + text_);
    }

private:
    char Next() {
        if (AtEnd()) Fail();
        return text_[at_++];
    }
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

FakeZone::FakeZone(std::string rule) : rule_(std::move(rule)) {
    Reader r(rule_);
    r.SkipName();
    standard_ = -r.Time();  // POSIX counts west of Greenwich as positive
    if (r.AtEnd()) return;
    hasDaylight_ = true;
    r.SkipName();
    // Without an offset of its own, daylight time is one hour ahead: EST5EDT gives -5 h and -4 h.
    // A rule that ends here fails at the comma below.
    daylight_ = r.AtEnd() || r.NextIs(',') ? standard_ + 3'600'000 : -r.Time();
    r.Expect(',');
    for (Change* change : {&start_, &end_}) {
        r.Expect('M');
        change->month = r.Number();
        r.Expect('.');
        change->week = r.Number();
        r.Expect('.');
        change->weekday = r.Number();
        if (r.Take('/')) change->atMs = r.Time();
        if (change == &start_) r.Expect(',');
    }
    if (!r.AtEnd()) r.Fail();
}

std::int64_t FakeZone::LocalInstant(const Change& change, int year) {
    const std::int64_t first = FieldsToMilliseconds({year, change.month, 1, 0, 0, 0, 0}) / kDayMs;
    // Day 0, 1899-12-30, was a Saturday (weekday 6).
    const std::int64_t firstWeekday = ((first + 6) % 7 + 7) % 7;
    // M3.5.0 in 2021: 1 March is a Monday (1), so the first Sunday is 6 days on, and week 5 adds
    // 28 to make 34. That is past the 31 days of March, so the loop goes back to 27 days on, 28
    // March.
    std::int64_t day = first + (change.weekday - firstWeekday + 7) % 7 + 7 * (change.week - 1);
    const std::int64_t length = DaysInMonth(year, change.month);
    while (day >= first + length) day -= 7;  // week 5: the last such weekday
    return day * kDayMs + change.atMs;
}

std::int64_t FakeZone::StartOfDaylight(int year) const {
    return LocalInstant(start_, year) - standard_;  // given in standard time
}

std::int64_t FakeZone::EndOfDaylight(int year) const {
    return LocalInstant(end_, year) - daylight_;  // given in daylight time
}

std::int64_t FakeZone::OffsetMs(std::int64_t utcMs) const {
    if (!hasDaylight_) return standard_;
    const int year = MillisecondsToFields(utcMs + standard_).Year;
    const std::int64_t start = StartOfDaylight(year);
    const std::int64_t end = EndOfDaylight(year);
    // In the southern zones the year's start comes after its end, so daylight time is the two
    // outer parts of the year.
    const bool daylight =
        start < end ? (utcMs >= start && utcMs < end) : (utcMs >= start || utcMs < end);
    return daylight ? daylight_ : standard_;
}

}  // namespace dormivo::test
