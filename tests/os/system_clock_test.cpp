// The local clock follows a time zone changed while the program runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/rtl/clock.h"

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

}  // namespace
}  // namespace dormivo
