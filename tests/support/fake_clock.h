// A hand-driven clock for tests: the real instant is a whole count of
// milliseconds since 1899-12-30 00:00 UTC, so stepping it is exact; its local
// reading follows a FakeZone when one is given, else it equals the real one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"
#include "support/fake_zone.h"

namespace dormivo::test {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(TDateTime now) { Set(now); }

    // The local reading stays where it was; the real instant follows it.
    void SetZone(std::optional<FakeZone> zone);

    // To the instant the local clock reads `now` (rounded to the
    // millisecond): in a skipped hour its end, in a repeated hour the first.
    void Set(TDateTime now);
    // Throws EConvertError for fields that do not encode.
    void Set(const DateTimeFields& fields);
    void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);
    // To a real instant.
    void SetUtc(std::int64_t utcMs) { ms_ = utcMs; }

    // Real time passes; the local reading moves as the zone says.
    void Advance(std::chrono::milliseconds delta) { ms_ += delta.count(); }
    void AdvanceMs(std::int64_t delta) { ms_ += delta; }

    // The real instant.
    std::int64_t Milliseconds() const { return ms_; }

    std::int64_t UtcMilliseconds() const override { return ms_; }
    std::int64_t UtcOffsetMs(std::int64_t utcMs) const override {
        return zone_ ? zone_->OffsetMs(utcMs) : 0;
    }

private:
    std::int64_t ms_ = 0;
    std::optional<FakeZone> zone_;
};

}  // namespace dormivo::test
