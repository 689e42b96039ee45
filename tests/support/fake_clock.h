// A hand-driven clock for tests: the instant is a whole count of
// milliseconds since 1899-12-30 00:00, so stepping it is exact.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"

namespace dormivo::test {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(TDateTime now) { Set(now); }

    // To the instant `now` decomposes to (rounded to the millisecond).
    void Set(TDateTime now);
    // Throws EConvertError for fields that do not encode.
    void Set(const DateTimeFields& fields);
    void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    void Advance(std::chrono::milliseconds delta) { ms_ += delta.count(); }
    void AdvanceMs(std::int64_t delta) { ms_ += delta; }

    std::int64_t Milliseconds() const { return ms_; }

    SystemTime LocalTime() const override;

private:
    std::int64_t ms_ = 0;
};

}  // namespace dormivo::test
