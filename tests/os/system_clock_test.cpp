// The local clock follows a time zone changed while the program runs, and
// the C library's rules of real zones: the same changes of offset as the
// zones the other tests model, a skipped time passed at the end of its gap
// and a repeated one taken the first time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/date_time.h"
#include "support/fake_zone.h"
#include "support/zone_cases.h"

namespace dormivo {
namespace {

// Sets TZ for one test and puts the old value back afterwards.
class ZoneVariable {
public:
    ZoneVariable() {
        if (const char* old = std::getenv("TZ")) old_ = old;
    }
    ~ZoneVariable() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    void Set(const char* zone) { ::setenv("TZ", zone, 1); }

private:
    std::optional<std::string> old_;
};

int MinuteOfDay(const SystemTime& t) { return t.Hour * 60 + t.Minute; }

TEST(SystemClock, FollowsATimeZoneChangedWhileRunning) {
    ZoneVariable zone;
    const SystemClock clock;
    zone.Set("UTC0");
    const int utc = MinuteOfDay(clock.LocalTime());
    zone.Set("XST-8");  // eight hours east, with no zone file needed
    const int east = MinuteOfDay(clock.LocalTime());
    const int ahead = ((east - utc) % 1440 + 1440) % 1440;
    EXPECT_TRUE(ahead == 480 || ahead == 481) << ahead << " minutes ahead";
}

void UseRealZone(ZoneVariable& zone, const char* name) {
    // Without the file the C library would quietly use UTC.
    ASSERT_TRUE(std::filesystem::exists(std::string("/usr/share/zoneinfo/") + name))
        << name << ": the package tzdata is missing";
    zone.Set(name);
}

TEST(SystemClock, KeepsTheChangesOfOffsetOfRealZones) {
    ZoneVariable variable;
    const SystemClock clock;
    for (const test::zones::Named& real : test::zones::kAll) {
        UseRealZone(variable, real.name);
        const test::FakeZone model(real.rule);
        for (int year = 2008; year <= 2037; ++year) {
            for (const std::int64_t change :
                 {model.StartOfDaylight(year), model.EndOfDaylight(year)}) {
                for (const std::int64_t at : {change - 1000, change, change + 6 * 3'600'000}) {
                    EXPECT_EQ(clock.UtcOffsetMs(at), model.OffsetMs(at))
                        << real.name << " " << year << " at " << at - change << " ms";
                }
            }
        }
    }
}

TEST(SystemClock, PassesASkippedTimeAtTheEndOfItsGapAndARepeatedOneTheFirstTime) {
    ZoneVariable variable;
    const SystemClock clock;
    for (const test::LocalToUtcCase& c : test::kLocalToUtcCases) {
        UseRealZone(variable, c.zone);
        EXPECT_EQ(clock.UtcFromLocal(FieldsToMilliseconds(c.local)), FieldsToMilliseconds(c.utc))
            << c.zone << ", " << c.why;
    }
}

TEST(SystemClock, ReadsTheSameLocalTimeAsTheCLibrary) {
    const SystemClock clock;
    const std::int64_t before = clock.UtcMilliseconds();
    const SystemTime local = clock.LocalTime();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const std::int64_t seconds =
        (FieldsToMilliseconds(
             {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0}) -
         FieldsToMilliseconds(
             {local.Year, local.Month, local.Day, local.Hour, local.Minute, local.Second, 0})) /
        1000;
    // time() reads the coarse clock, which may still be in the second before
    // the one the precise clock has just entered.
    EXPECT_TRUE(seconds >= -1 && seconds <= 1) << seconds;
    EXPECT_GT(before, FieldsToMilliseconds({2020, 1, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace dormivo
