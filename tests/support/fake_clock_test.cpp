// The fake clock the task and pacing tests run on: it must read to the
// millisecond and step without drift.
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace dormivo {
namespace {

TDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

std::string Stamp(TDateTime v) { return DateTimeToString("yyyy-m-d-h-n-s", v); }

// The format stops at seconds, so milliseconds are added by hand, padded to three digits: 7
// becomes ".007".
std::string Full(TDateTime v) {
    const std::string ms = std::to_string(DecodeDateTime(v).Millisecond);
    return DateTimeToString("yyyy-mm-dd hh:nn:ss", v) + "." + std::string(3 - ms.size(), '0') + ms;
}

TEST(FakeClock, DrivesNowToTheMillisecond) {
    test::FakeClock clock;
    clock.Set(2009, 3, 7, 14, 5, 0, 250);
    EXPECT_EQ(Now(clock), DT(2009, 3, 7, 14, 5, 0, 250));

    clock.Set(DT(1899, 12, 31));
    // One day after the zero point of 1899-12-30, so 86,400,000 ms.
    EXPECT_EQ(clock.Milliseconds(), 86'400'000);
    clock.Set(DT(1899, 12, 29, 6));
    // Before the zero point the hours still count forward: one day back and six hours on is
    // -86,400,000 + 21,600,000.
    EXPECT_EQ(clock.Milliseconds(), -64'800'000);
    EXPECT_EQ(Full(Now(clock)), "1899-12-29 06:00:00.000");

    // A value is taken at its millisecond rounding.
    clock.Set(EncodeDate(2009, 12, 31) + 86399999.6 / 86400000);
    // 86399999.6 ms rounds up to 86,400,000, a full day, which carries into the next year.
    EXPECT_EQ(Now(clock), DT(2010, 1, 1));

    // 2009 is not a leap year.
    EXPECT_THROW(clock.Set(2009, 2, 29), EConvertError);
}

TEST(FakeClock, StepsOfFiftyMillisecondsReachTheNextSecondExactly) {
    test::FakeClock clock(DT(2009, 12, 31, 23, 59, 59));
    // Nineteen steps make 950 ms, still inside the same second; the twentieth, after the loop,
    // completes it.
    for (int tick = 1; tick < 20; ++tick) {
        clock.Advance(std::chrono::milliseconds(50));
        ASSERT_EQ(Stamp(Now(clock)), "2009-12-31-23-59-59") << "tick " << tick;
    }
    clock.Advance(std::chrono::milliseconds(50));
    EXPECT_EQ(Now(clock), DT(2010, 1, 1));
    // One day and one millisecond back from midnight also checks the borrow through every field.
    clock.AdvanceMs(-86'400'000 - 1);
    EXPECT_EQ(Full(Now(clock)), "2009-12-30 23:59:59.999");
}

}  // namespace
}  // namespace dormivo
