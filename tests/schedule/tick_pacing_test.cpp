// The tick sleeps until its handler's next change: two main windows on one
// clock, one ticking every millisecond (it sees each change the moment it
// happens) and one paced as its handler says. The paced one must show the
// same countdown, balloons, preparations and actions at most two
// milliseconds later (a tick's Interval after a user's change), and tick
// about once a second on screen, and only when something is due off it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "support/recording_power_system.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

struct Window {
    explicit Window(const Clock& clock) : form(app, clock, power) {
        app.SetTitle("Dormivo2009");
        form.Show();
    }
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerSystem power;
    TFmain form;
    test::RecordingTrayPeer tray{form.TrayIcon1};

    // What the user sees and what the system was asked for; the countdown
    // only if asked.
    std::string Seen(bool countdown) const {
        std::string seen = countdown ? form.TntStatusBar1.SimpleText() : "";
        for (const auto& balloon : tray.balloons) seen += "|" + balloon.title;
        for (const auto& call : power.calls) seen += "|" + call;
        for (const auto& action : power.prepared) seen += "|prepared " + action;
        return seen;
    }
};

class TickPacingTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    Window every{clock};
    Window paced{clock};
    test::FakeTimers timers{clock};
    static constexpr std::int64_t kLagMs = 2;
    static constexpr std::int64_t kIntervalMs = 50;

    void SetUp() override {
        every.form.TimerTime.SetInterval(1);
        timers.Attach(every.form.TimerTime);
        timers.Attach(paced.form.TimerTime, test::FakeTimers::Pace::AsShipped);
    }

    template <typename Event>
    void OnBoth(Event event) {
        event(every.form);
        event(paced.form);
    }

    // Moves on ms by ms until the reference window winds down; checks the
    // paced one follows. Returns how often the paced one ticked.
    std::int64_t FollowUntilIdle(std::int64_t limitMs, std::int64_t userChangeAt = -1,
                                 void (*userChange)(TFmain&) = nullptr) {
        const std::int64_t start = clock.Milliseconds();
        const std::int64_t ticksBefore = timers.Fired(1);
        // The countdown counts while the paced window is on screen.
        const auto seenOf = [this](const Window& window) {
            return window.Seen(paced.form.OnScreen());
        };
        std::string seen = seenOf(every);
        std::int64_t changedAt = start;
        std::int64_t lag = kIntervalMs + kLagMs;  // Start, like any user change
        for (std::int64_t t = 0; t < limitMs && every.form.TimerTime.Enabled(); ++t) {
            if (t == userChangeAt) {
                OnBoth(userChange);
                seen = seenOf(every);
                changedAt = clock.Milliseconds();
                lag = kIntervalMs + kLagMs;
            }
            timers.Advance(1);
            if (seenOf(every) != seen) {
                seen = seenOf(every);
                changedAt = clock.Milliseconds();
            }
            if (clock.Milliseconds() - changedAt >= lag) {
                EXPECT_EQ(seenOf(paced), seen) << "at " << t << " ms";
                lag = kLagMs;
            }
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_FALSE(every.form.TimerTime.Enabled()) << "the reference never wound down";
        // The paced window winds down a tick's Interval after its action (two
        // when Start's own first tick was the action).
        timers.Advance(2 * kIntervalMs);
        EXPECT_EQ(seenOf(paced), seenOf(every));
        EXPECT_FALSE(paced.form.TimerTime.Enabled());
        return timers.Fired(1) - ticksBefore;
    }
};

TEST_F(TickPacingTest, CountTasksShowAndActAsIfTickingAllTheTime) {
    struct Case {
        const char* count;
        int unit;
        int startMs;
        std::int64_t lengthS;
    };
    const Case cases[] = {
        {"75", 2, 437, 75},  // warning a minute ahead, figures off the calendar seconds
        {"1", 0, 999, 60},   // starts a millisecond before a second
        {"3", 2, 0, 3},      // on a calendar second
        {"0", 2, 500, 0},    // due at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " of unit " + std::to_string(c.unit));
        clock.Set(2009, 12, 31, 23, 58, 50, c.startMs);
        OnBoth([&](TFmain& f) {
            f.RShutdown.SetChecked(true);
            f.Rtimecount.SetChecked(true);
            f.CBCount.SetText(c.count);
            f.CBUnit.SetItemIndex(c.unit);
            f.BStart.Click();
        });
        const std::int64_t ticks = FollowUntilIdle((c.lengthS + 3) * 1000);
        // One a second, one at the target second, the start and the wind-down.
        EXPECT_LE(ticks, c.lengthS + 4);
        if (HasFailure()) return;
    }
}

TEST_F(TickPacingTest, TimingTaskAcrossMidnightWithAUserChangeOnTheWay) {
    clock.Set(2009, 12, 31, 23, 58, 30, 20);
    OnBoth([&](TFmain& f) {
        f.RReboot.SetChecked(true);
        f.Rtiming.SetChecked(true);
        f.DateTimePicker1.SetDate(EncodeDate(2010, 1, 1));
        f.CBHour.SetText("0");
        f.CBMinute.SetText("2");
        f.BStart.Click();
    });
    // Twenty seconds into the countdown, the target moves a minute nearer
    // and the action changes: both show within the Interval.
    const std::int64_t ticks = FollowUntilIdle(4 * 60 * 1000, 20500, [](TFmain& f) {
        f.CBMinute.UserSelectedItem(1);
        f.RLock.SetChecked(true);
    });
    EXPECT_LE(ticks, 150 + 5);  // 23:58:30 to 00:01:00
}

TEST_F(TickPacingTest, NoTickIsLongerThanASecondAway) {
    clock.Set(2009, 12, 13, 21, 58, 30, 20);
    OnBoth([&](TFmain& f) {
        f.Rtimecount.SetChecked(true);
        f.CBCount.SetText("3");
        f.CBUnit.SetItemIndex(3);  // days: nothing changes but the figures
        f.BStart.Click();
    });
    timers.Advance(kIntervalMs);
    for (int i = 0; i < 100; ++i) {
        EXPECT_LE(paced.form.TimerTime.NextTickIn(), 1000u);
        EXPECT_GE(paced.form.TimerTime.NextTickIn(), 1u);
        // A stall puts the tick off the boundaries; the next one finds them again.
        timers.Stall(i % 7 == 0 ? 333 : 0);
        timers.Advance(paced.form.TimerTime.NextTickIn());
    }
}

// Off screen nobody sees the countdown: the paced window wakes for the
// warning, the preparation and the target second only, and still warns,
// prepares and acts when the reference does.
TEST_F(TickPacingTest, OffScreenItWakesOnlyWhenSomethingIsDue) {
    paced.form.Hide();
    clock.Set(2009, 12, 31, 23, 50, 0, 437);
    OnBoth([&](TFmain& f) {
        f.RShutdown.SetChecked(true);
        f.Rtimecount.SetChecked(true);
        f.CBCount.SetText("10");
        f.CBUnit.SetItemIndex(0);
        f.BStart.Click();
    });
    // Start, the warning, the preparation, the target second, the wind-down.
    EXPECT_LE(FollowUntilIdle(11 * 60 * 1000), 5);
}

// Minimized is off screen too; restored, or shown from the tray, the window
// shows the countdown within the Interval and counts each second again.
TEST_F(TickPacingTest, BackOnScreenItCountsAgainAtOnce) {
    struct Case {
        const char* name;
        void (*leave)(TFmain&);
        void (*back)(TFmain&);
    };
    const Case cases[] = {
        {"hidden", [](TFmain& f) { f.Hide(); }, [](TFmain& f) { f.Show(); }},
        {"minimized", [](TFmain& f) { f.SetWindowState(gui::TWindowState::wsMinimized); },
         [](TFmain& f) { f.SetWindowState(gui::TWindowState::wsNormal); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        c.leave(paced.form);
        OnBoth([&](TFmain& f) {
            f.RLogoff.SetChecked(true);
            f.Rtimecount.SetChecked(true);
            f.CBCount.SetText("5");
            f.CBUnit.SetItemIndex(0);
            f.BStart.Click();
        });
        const std::int64_t ticks = FollowUntilIdle(6 * 60 * 1000, 200'500, c.back);
        // Off screen for 200 s, on screen for 100 s.
        EXPECT_LE(ticks, 100 + 6);
        EXPECT_GE(ticks, 100);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace dormivo
