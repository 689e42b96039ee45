// The wall-clock timer on a stand-in descriptor: an eventfd the test makes
// readable, whose read answers as the timerfd's would (an expiry, or
// ECANCELED after a set of the wall clock, which a test cannot cause).
// Every arming is recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>

#include <QTest>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gui/qt/wall_clock_timer.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;

// An arming that only listens for a set of the clock.
constexpr std::int64_t kListening = -1;
constexpr std::int64_t kFirst = 1'900'000'000'000'000'000;
constexpr std::int64_t kSecond = kFirst + 1'500'000'000;

class WallClockTimerTest : public ::testing::Test {
protected:
    enum class Answer { Expired, ClockSet };

    int fd = -1;
    Answer answer = Answer::Expired;
    bool armingFails = false;
    int reads = 0;
    std::vector<std::int64_t> armings;

    int alarms = 0;
    int clockSets = 0;
    // What the owner does when told.
    std::function<void()> onAlarm;
    std::function<void()> onClockSet;

    gui::qt::WallClockTimer timer{[this] {
                                      ++alarms;
                                      if (onAlarm) onAlarm();
                                  },
                                  [this] {
                                      ++clockSets;
                                      if (onClockSet) onClockSet();
                                  },
                                  Calls()};

    gui::qt::TimerFdCalls Calls() {
        return {
            .create =
                [this](int clockId, int flags) {
                    EXPECT_EQ(clockId, CLOCK_REALTIME);
                    EXPECT_EQ(flags, TFD_NONBLOCK | TFD_CLOEXEC);
                    return fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
                },
            .settime =
                [this](int, int flags, const itimerspec* when, itimerspec*) {
                    // Absolute, and cancelled by a set of the clock, every time.
                    EXPECT_EQ(flags, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
                    armings.push_back(when->it_value.tv_sec == std::numeric_limits<time_t>::max()
                                          ? kListening
                                          : when->it_value.tv_sec * 1'000'000'000LL +
                                                when->it_value.tv_nsec);
                    return armingFails ? -1 : 0;
                },
            .read = [this](int descriptor, void* buffer, size_t size) -> ssize_t {
                ++reads;
                const ssize_t got = ::read(descriptor, buffer, size);  // drains the eventfd
                if (got < 0) return got;
                if (answer == Answer::ClockSet) {
                    errno = ECANCELED;
                    return -1;
                }
                const std::uint64_t expirations = 1;
                std::memcpy(buffer, &expirations, sizeof expirations);
                return got;
            },
        };
    }

    // The descriptor turns readable, and the event loop hands it to the timer.
    void Signal(Answer next) {
        answer = next;
        const int before = reads;
        const std::uint64_t one = 1;
        ASSERT_EQ(::write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads > before; }, 5000));
    }
};

TEST_F(WallClockTimerTest, ASetOfTheClockListensAgainThenTellsTheOwnerWhoMayReArm) {
    timer.SetActive(true);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(timer.AlarmAt(kFirst));
    // The owner works the target out afresh on the new clock.
    onClockSet = [this] { EXPECT_TRUE(timer.AlarmAt(kSecond)); };
    Signal(Answer::ClockSet);
    EXPECT_EQ(clockSets, 1);
    EXPECT_EQ(alarms, 0);
    // Listening first, so the owner's new alarm is the one that stands.
    EXPECT_THAT(armings, ElementsAre(kListening, kFirst, kListening, kSecond));

    // The re-armed alarm still goes off.
    Signal(Answer::Expired);
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(clockSets, 1);
}

TEST_F(WallClockTimerTest, AnExpiryCallsTheAlarmAndListensUnlessTheOwnerArmsTheNext) {
    timer.SetActive(true);
    ASSERT_TRUE(timer.AlarmAt(kFirst));
    onAlarm = [this] { EXPECT_TRUE(timer.AlarmAt(kSecond)); };
    Signal(Answer::Expired);
    EXPECT_EQ(alarms, 1);
    EXPECT_THAT(armings, ElementsAre(kListening, kFirst, kSecond));

    onAlarm = nullptr;
    Signal(Answer::Expired);
    EXPECT_EQ(alarms, 2);
    EXPECT_EQ(clockSets, 0);
    EXPECT_THAT(armings, ElementsAre(kListening, kFirst, kSecond, kListening));
}

// A descriptor that cannot listen again would wake the loop for nothing:
// the timer goes quiet, and says so to the next alarm asked of it.
TEST_F(WallClockTimerTest, WhenItCannotListenAgainAfterASetOfTheClockItStops) {
    timer.SetActive(true);
    ASSERT_TRUE(timer.AlarmAt(kFirst));
    armingFails = true;
    Signal(Answer::ClockSet);
    EXPECT_EQ(clockSets, 0);
    armingFails = false;
    EXPECT_FALSE(timer.AlarmAt(kSecond));
    EXPECT_THAT(armings, ElementsAre(kListening, kFirst, kListening));
}

}  // namespace
}  // namespace dormivo
