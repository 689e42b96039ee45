/*
 * Turns local readings into the one stored real instant, with each Set overload ending in the one
 * that takes fields.
 */
#include "support/fake_clock.h"

namespace dormivo::test {

void FakeClock::SetZone(std::optional<FakeZone> zone) {
    // Read before the zone changes, since afterwards the same ms_ could give another local time.
    const std::int64_t local = LocalMsAt(ms_);
    zone_ = std::move(zone);
    ms_ = UtcFromLocal(local);
}

void FakeClock::Set(TDateTime now) { Set(DecodeDateTime(now)); }

void FakeClock::Set(const DateTimeFields& f) {
    EncodeDateTime(f);  // throws for fields that do not encode
    ms_ = UtcFromLocal(FieldsToMilliseconds(f));
}

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second,
                    int millisecond) {
    Set(DateTimeFields{year, month, day, hour, minute, second, millisecond});
}

}  // namespace dormivo::test
