#include "support/fake_clock.h"

namespace dormivo::test {

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;
}

void FakeClock::Set(TDateTime now) { Set(DecodeDateTime(now)); }

void FakeClock::Set(const DateTimeFields& f) {
    EncodeDateTime(f);  // throws for fields that do not encode
    const auto day = static_cast<std::int64_t>(EncodeDate(f.Year, f.Month, f.Day));
    ms_ = day * kMsPerDay + f.Hour * 3'600'000LL + f.Minute * 60'000LL + f.Second * 1000LL +
          f.Millisecond;
}

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second,
                    int millisecond) {
    Set(DateTimeFields{year, month, day, hour, minute, second, millisecond});
}

SystemTime FakeClock::LocalTime() const {
    std::int64_t day = ms_ / kMsPerDay;
    std::int64_t rest = ms_ % kMsPerDay;
    if (rest < 0) {  // before 1899-12-30: floor, so the time of day stays positive
        rest += kMsPerDay;
        --day;
    }
    // A whole day number converts exactly; DecodeDateTime gives its date.
    const DateTimeFields date = DecodeDateTime(static_cast<TDateTime>(day));
    const auto ms = static_cast<int>(rest);
    return {date.Year,        date.Month,     date.Day, ms / 3'600'000,
            ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

}  // namespace dormivo::test
