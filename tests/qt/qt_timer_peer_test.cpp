// The Qt timer peer sleeps as long as the handler says and no longer than
// asked: a request to tick soon, a restart or a switch-off take effect at
// once. Waits are generous; what is checked is whether a tick came, not when.
#include "platform/gui/qt/qt_timer_peer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "support/fake_dialogs.h"

namespace dormivo {
namespace {

class QtTimerPeerTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    gui::TForm form{app, "Form"};
    gui::TTimer timer{form, "Timer"};
    int ticks = 0;
    unsigned sleepMs = 60 * 1000;

    void SetUp() override {
        timer.SetInterval(20);
        timer.SetEnabled(false);
        timer.OnTimer = [this](gui::TObject*) {
            ++ticks;
            timer.SetNextTickIn(sleepMs);
        };
    }
    bool TickWithin(int ms) {
        const int before = ticks;
        return QTest::qWaitFor([&] { return ticks > before; }, ms);
    }
};

TEST_F(QtTimerPeerTest, SleepsAsTheHandlerSaysUntilAskedToTickSoon) {
    gui::qt::TimerPeer peer(timer);
    timer.SetEnabled(true);
    ASSERT_TRUE(TickWithin(2000));  // the first tick after Interval
    EXPECT_FALSE(TickWithin(300));  // the handler put the next a minute off

    timer.TickSoon();
    EXPECT_TRUE(TickWithin(2000));
    app.TimersTickSoon();  // a window shown, a box opened or closed
    EXPECT_TRUE(TickWithin(2000));

    sleepMs = 30;  // the handler wants to look again shortly
    timer.TickSoon();
    ASSERT_TRUE(TickWithin(2000));
    EXPECT_TRUE(TickWithin(2000));
    EXPECT_TRUE(TickWithin(2000));
}

TEST_F(QtTimerPeerTest, SwitchingOffStopsAndSwitchingOnStartsAfresh) {
    gui::qt::TimerPeer peer(timer);
    timer.SetEnabled(true);
    ASSERT_TRUE(TickWithin(2000));
    timer.SetEnabled(false);
    timer.TickSoon();  // off, nothing asks it to run
    EXPECT_FALSE(TickWithin(300));
    timer.SetEnabled(true);
    EXPECT_TRUE(TickWithin(2000));

    // Switched off by its own handler: no tick after that.
    timer.OnTimer = [this](gui::TObject*) {
        ++ticks;
        timer.SetEnabled(false);
    };
    timer.TickSoon();
    ASSERT_TRUE(TickWithin(2000));
    EXPECT_FALSE(TickWithin(300));
}

// Descriptors of this process whose link reads `kind`, as /proc shows them.
int OpenDescriptors(const std::string& kind) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == kind) ++count;
    }
    return count;
}

TEST_F(QtTimerPeerTest, OffItLeavesNothingThatWakesTheProgram) {
    // While no task runs the timer is off: the program must sleep until
    // the user or the desktop wakes it.
    const int alarms = OpenDescriptors("anon_inode:[timerfd]");
    const int watches = OpenDescriptors("anon_inode:inotify");
    gui::qt::TimerPeer peer(timer);
    EXPECT_EQ(OpenDescriptors("anon_inode:[timerfd]"), alarms);
    EXPECT_EQ(OpenDescriptors("anon_inode:inotify"), watches);

    timer.SetEnabled(true);
    ASSERT_TRUE(TickWithin(2000));
    EXPECT_EQ(OpenDescriptors("anon_inode:[timerfd]"), alarms + 1);  // the wall-clock alarm
    EXPECT_EQ(OpenDescriptors("anon_inode:inotify"), watches + 1);   // the time zone

    timer.SetEnabled(false);
    EXPECT_EQ(OpenDescriptors("anon_inode:[timerfd]"), alarms);
    EXPECT_EQ(OpenDescriptors("anon_inode:inotify"), watches);
}

TEST_F(QtTimerPeerTest, AnInstantNamedOnTheWallClockNeverComesEarly) {
    // As the task does: the next run at the next whole second of the clock
    // the handler reads, to the millisecond.
    using namespace std::chrono;
    std::vector<std::pair<system_clock::time_point, system_clock::time_point>> runs;
    system_clock::time_point named{};
    timer.OnTimer = [&](gui::TObject*) {
        const auto now = system_clock::now();
        runs.emplace_back(named, now);
        const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
        const auto wait = static_cast<unsigned>(1000 - ms % 1000);
        named = system_clock::time_point(milliseconds(ms + wait));
        timer.SetNextTickIn(wait);
        ++ticks;
    };
    gui::qt::TimerPeer peer(timer);
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 10000));
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GE(runs[i].second, runs[i].first) << "run " << i << " came before its instant";
    }
}

}  // namespace
}  // namespace dormivo
