// Many random schedules on the real main window with a fake clock: a jittery
// and sometimes stalled message loop, clock steps both ways, modal boxes open
// across the target, re-targets (picked and typed), action changes and Stop at
// random moments. Every tick is checked against the rules the user relies on:
// at most one action per target, in its second or late by at most a minute
// after a missed second, never for a target already past when set, and the
// warning and the missed-target notice exactly when due. A third run places
// every schedule in a zone with changes of offset, mostly just before one:
// the same rules hold in real time, and each target is reached where the
// wall clock reads it (a skipped time at the end of the gap, a repeated one
// the first time), a count of seconds, minutes or hours after its real length.
// The window comes on and off screen at random: off it, the tick sleeps until
// the next instant anything is due.
//
// DORMIVO_SIM_SEED and DORMIVO_SIM_SCHEDULES choose the run; a failure names
// the seed of its schedule, which reruns alone with DORMIVO_SIM_SCHEDULES=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "support/fake_zone.h"
#include "support/recording_power_system.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

constexpr const char* kWarningTitle = "Dormivo - 即将执行：";
constexpr const char* kWarningText = " 将在 60 秒后执行。点击此处打开窗口，按“停止”可取消。";
constexpr const char* kNoticeTitle = "Dormivo - 任务未执行：";
constexpr std::int64_t kMinute = 60 * 1000;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

std::string Instant(TDateTime value) {
    return DateTimeToString("yyyy-mm-dd hh:nn:ss", value) + "." +
           std::to_string(DecodeDateTime(value).Millisecond);
}

// The actions requested since the call at from.
std::int64_t ActionsIn(const std::vector<std::string>& calls, std::size_t from) {
    return static_cast<std::int64_t>(calls.size() - from);
}

std::int64_t SecondOf(std::int64_t ms) { return (ms >= 0 ? ms / 1000 : (ms - 999) / 1000) * 1000; }

// How often each outcome came up, to show what a run covered.
struct Tally {
    std::int64_t onTime = 0, late = 0, notices = 0, warnings = 0, pastWhenSet = 0;
};

// What the checks know of the current target, learnt from outside the engine.
struct Target {
    std::int64_t ms = 0;     // its real instant
    std::int64_t local = 0;  // what the wall clock reads then
    std::int64_t setMs = 0;
    std::int64_t lastLookMs = 0;  // before its second or when set, then each tick of it
    bool warningDue = false;
    bool clockWentBack = false;
};

class Simulation {
public:
    Simulation(std::uint64_t seed, Tally& tally, test::FakeTimers::Pace pace, bool zones)
        : random_(seed), tally_(tally), zones_(zones) {
        timers_.Attach(form_.TimerTime, pace);
        timers_.Attach(form_.TimerTyping, pace);
        // The handlers run unchanged; the checks look before and after them.
        auto tick = form_.TimerTime.OnTimer;
        form_.TimerTime.OnTimer = [this, tick](gui::TObject* sender) {
            CheckedTick([&] { tick(sender); });
        };
        auto commit = form_.TimerTyping.OnTimer;
        form_.TimerTyping.OnTimer = [this, commit](gui::TObject* sender) {
            Observe([&] { commit(sender); }, false);
        };
    }

    void Run() {
        StartSchedule();
        const std::int64_t end = clock_.Milliseconds() + Pick(20, 150) * 1000;
        while (!::testing::Test::HasFailure() && form_.TimerTime.Enabled() &&
               clock_.Milliseconds() < end)
            Step();
        EXPECT_EQ(ActionsIn(power_.calls, 0), actions_) << "an action outside the tick";
    }

private:
    std::int64_t Pick(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Real time.
    std::int64_t NowMs() const { return clock_.Milliseconds(); }

    // A zone with changes, and a moment up to two hours (mostly a few
    // minutes) before one of them, or a little after.
    void StartNearAChange() {
        const test::FakeZone zone(test::zones::kAll[Pick(0, 3)].rule);
        const int year = static_cast<int>(Pick(2008, 2037));
        const std::int64_t change =
            Chance(0.5) ? zone.StartOfDaylight(year) : zone.EndOfDaylight(year);
        clock_.SetZone(zone);
        clock_.SetUtc(change + (Chance(0.3) ? -Pick(0, 2 * 3600) * 1000 : Pick(-150'000, 30'000)));
    }

    void StartSchedule() {
        if (zones_) {
            StartNearAChange();
        } else {
            StartAnywhere();
        }
        app_.SetTitle("Dormivo2009");
        if (Chance(0.5)) form_.Show();
        if (Chance(0.1)) ChooseAction();

        std::int64_t elapsed = -1;  // the real length of a count of seconds, minutes or hours
        if (Chance(0.5)) {
            // A whole minute on the wall clock from a minute before now to two minutes ahead.
            const std::int64_t local = clock_.LocalMsAt(NowMs());
            SetTimingFields((local / kMinute + Pick(-1, 2)) * kMinute);
            form_.Rtiming.SetChecked(true);
        } else {
            const int unit = static_cast<int>(Pick(0, 6));
            form_.CBUnit.SetItemIndex(unit);
            const std::int64_t count = unit == 2 ? Pick(0, 80) : Pick(0, 1);
            form_.CBCount.SetText(std::to_string(count));
            form_.Rtimecount.SetChecked(true);
            if (unit <= 2)
                elapsed = count * (unit == 0 ? kMinute : unit == 1 ? 60 * kMinute : 1000);
        }
        const std::int64_t start = NowMs();
        Observe([&] { form_.BStart.Click(); }, true);
        if (elapsed >= 0) {
            EXPECT_EQ(target_.ms, start + elapsed) << "a count of real time";
        } else {
            // A wall-clock target is not reached a first time before.
            for (const std::int64_t back : {30 * kMinute, 60 * kMinute})
                EXPECT_NE(clock_.LocalMsAt(target_.ms - back), target_.local)
                    << "not the first time";
        }
        // A target days or months ahead is reached by a long sleep.
        if (target_.ms - NowMs() > 2 * kMinute)
            timers_.Stall(target_.ms - NowMs() - Pick(0, 75 * 1000));
    }

    void StartAnywhere() {
        // Near the end of a month or of a day, half of the time.
        const int year = static_cast<int>(Pick(2001, 2037));
        const int month = static_cast<int>(Pick(1, 12));
        const int day = Chance(0.5) ? DaysInMonth(year, month)
                                    : static_cast<int>(Pick(1, DaysInMonth(year, month)));
        if (Chance(0.5))
            clock_.Set(year, month, day, 23, static_cast<int>(Pick(57, 59)),
                       static_cast<int>(Pick(0, 59)), static_cast<int>(Pick(0, 999)));
        else
            clock_.Set(year, month, day, static_cast<int>(Pick(0, 23)),
                       static_cast<int>(Pick(0, 59)), static_cast<int>(Pick(0, 59)),
                       static_cast<int>(Pick(0, 999)));
    }

    void SetTimingFields(std::int64_t ms) {
        const DateTimeFields f = DecodeDateTime(static_cast<double>(ms) / 86400000.0);
        form_.DateTimePicker1.SetDate(EncodeDate(f.Year, f.Month, f.Day));
        form_.CBHour.SetText(std::to_string(f.Hour));
        form_.CBMinute.SetText(std::to_string(f.Minute));
    }

    void ChooseAction() {
        gui::TRadioButton* radios[] = {&form_.RShutdown, &form_.RReboot, &form_.Rhibernation,
                                       &form_.RLock,     &form_.RLogoff, &form_.RCloseMonitor};
        const auto which = Pick(0, 6);
        if (which < 6) {
            radios[which]->SetChecked(true);
        } else if (const gui::TRadioButton* checked = CheckedAction()) {
            const_cast<gui::TRadioButton*>(checked)->SetChecked(false);  // none at all
        }
    }

    const gui::TRadioButton* CheckedAction() const {
        for (const gui::TRadioButton* radio :
             {&form_.RShutdown, &form_.RReboot, &form_.Rhibernation, &form_.RLock, &form_.RLogoff,
              &form_.RCloseMonitor})
            if (radio->Checked()) return radio;
        return nullptr;
    }

    void Step() {
        const int roll = static_cast<int>(Pick(0, 999));
        if (roll < 590) {
            timers_.Advance(Pick(1, 400));
        } else if (roll < 600) {
            Observe([&] { ShowOrHide(); }, false);
        } else if (roll < 800) {
            timers_.Stall(Pick(0, 300));  // a late tick
        } else if (roll < 850) {
            timers_.Stall(Pick(300, 3000));
        } else if (roll < 855) {
            timers_.Stall(Pick(3, 3 * 3600) * 1000);
        } else if (roll < 870) {
            const std::int64_t step = Chance(0.8) ? Pick(1, 120) * 1000 : Pick(1, 7200) * 1000;
            const bool back = Chance(0.5);
            timers_.StepClock(back ? -step : step);
            if (back) target_.clockWentBack = true;
        } else if (roll < 890) {
            // A question stays open while the loop goes on; it is answered No.
            const int steps = static_cast<int>(Pick(1, 30));
            dialogs_.whileOpen = [this, steps](const auto&) {
                for (int i = 0; i < steps; ++i) timers_.Advance(Pick(1, 400));
            };
            form_.NShutdownKey.Click();
        } else if (roll < 950) {
            Retarget();
        } else if (roll < 980) {
            Type();
        } else if (roll < 990) {
            Observe([&] { ChooseAction(); }, false);
        } else if (roll < 995) {
            Observe([&] { form_.BStop.Click(); }, false);
        } else {
            Observe([&] { form_.BStart.Click(); }, true);
        }
    }

    // Shown from the tray or hidden to it, minimized or restored.
    void ShowOrHide() {
        if (Chance(0.2))
            form_.SetWindowState(form_.WindowState() == gui::TWindowState::wsMinimized
                                     ? gui::TWindowState::wsNormal
                                     : gui::TWindowState::wsMinimized);
        else if (form_.Visible())
            form_.Hide();
        else
            form_.Show();
    }

    // A pick from a list or the date picker: the task moves at once.
    void Retarget() {
        Observe(
            [&] {
                const DateTimeFields now = DecodeDateTime(Now(clock_));
                switch (Pick(0, 4)) {
                    case 0:
                        form_.CBHour.UserSelectedItem(now.Hour);
                        break;
                    case 1:
                        form_.CBMinute.UserSelectedItem(static_cast<int>(
                            std::clamp<std::int64_t>(now.Minute + Pick(-1, 2), 0, 59)));
                        break;
                    case 2:
                        form_.CBCount.UserSelectedItem(static_cast<int>(Pick(0, 2)));
                        break;
                    case 3:
                        form_.CBUnit.UserSelectedItem(Chance(0.7) ? 2
                                                                  : static_cast<int>(Pick(0, 6)));
                        break;
                    default:
                        form_.DateTimePicker1.UserChangedDate(
                            EncodeDate(now.Year, now.Month, now.Day));
                }
            },
            false);
    }

    // One or two keys into a field, committed by Enter or left to the pause.
    void Type() {
        gui::TComboBox* fields[] = {&form_.CBHour, &form_.CBMinute, &form_.CBCount};
        gui::TComboBox& field = *fields[Pick(0, 2)];
        const DateTimeFields now = DecodeDateTime(Now(clock_));
        const std::int64_t value = &field == &form_.CBHour     ? now.Hour
                                   : &field == &form_.CBMinute ? std::min(59, now.Minute + 1)
                                                               : Pick(0, 90);
        const std::string text = std::to_string(value);
        if (text.size() > 1) {
            Observe([&] { field.UserChangedText(text.substr(0, 1)); }, false);
            timers_.Advance(Pick(0, 2000));
        }
        Observe([&] { field.UserChangedText(text); }, false);
        if (Chance(0.3)) {
            timers_.Advance(Pick(0, 1000));
            Observe(
                [&] {
                    char32_t enter = U'\r';
                    field.KeyPress(enter);
                },
                false);
        }
    }

    // Runs a user event and learns the target it leaves.
    template <typename Event>
    void Observe(Event event, bool fresh) {
        const TDateTime before = form_.Task().TargetTime();
        const auto balloons = tray_.balloons.size();
        event();
        const TDateTime after = form_.Task().TargetTime();
        if (after != 0 && (fresh || after != before || form_.Task().TargetUtcMs() != target_.ms)) {
            const std::int64_t now = NowMs();
            const std::int64_t ms = form_.Task().TargetUtcMs();
            // Setting is no look: a target in the current second or later
            // is unseen until the first tick, however late that comes.
            const std::int64_t second = SecondOf(ms);
            const std::int64_t seenUntil =
                second >= SecondOf(now) ? std::min(now, second - 1) : now;
            target_ = Target{
                ms, DateTimeToMilliseconds(after), now, seenUntil, ms - now > kMinute, false};
            // The wall clock reads the target then, or jumps over it there.
            const bool reads = clock_.LocalMsAt(ms) == target_.local;
            const bool skipped =
                clock_.LocalMsAt(ms - 1) < target_.local && clock_.LocalMsAt(ms) > target_.local;
            EXPECT_TRUE(reads || skipped) << "target " << Instant(after) << " at real " << ms;
        }
        // Only Start and Stop speak up.
        if (!fresh && tray_.balloons.size() != balloons) {
            EXPECT_EQ(tray_.balloons.back().title, "Dormivo - 任务停止：");
        }
    }

    template <typename Tick>
    void CheckedTick(Tick tick) {
        const TDateTime before = form_.Task().TargetTime();
        const std::int64_t beforeMs = form_.Task().TargetUtcMs();
        const std::int64_t now = NowMs();
        const auto calls = power_.calls.size();
        const auto balloons = tray_.balloons.size();
        const gui::TRadioButton* action = CheckedAction();
        tick();
        const std::int64_t newCalls = ActionsIn(power_.calls, calls);
        actions_ += newCalls;
        if (before == 0) {
            EXPECT_EQ(newCalls, 0);
            EXPECT_EQ(tray_.balloons.size(), balloons);
            EXPECT_FALSE(form_.TimerTime.Enabled());
            EXPECT_TRUE(form_.NStop.Checked());
            return;
        }
        ASSERT_EQ(DateTimeToMilliseconds(before), target_.local) << "the target moved unseen";
        // As the tick found it: a task that ended keeps no target.
        ASSERT_EQ(form_.Task().TargetTime() != 0 ? form_.Task().TargetUtcMs() : beforeMs,
                  target_.ms)
            << "the target moved unseen";

        const std::int64_t second = SecondOf(target_.ms);
        const bool due = SecondOf(now) == second;
        const bool missed = !due && target_.lastLookMs < second && now >= second + 1000;
        const bool late = missed && now - (second + 1000) <= kMinute;
        const bool wanted = (due || late) && action;
        EXPECT_EQ(newCalls, wanted ? 1 : 0)
            << "due " << due << " missed " << missed << " late " << late << " at "
            << Instant(Now(clock_)) << " for " << Instant(before);
        if (newCalls > 0) ++(due ? tally_.onTime : tally_.late);
        if (missed && !late) ++tally_.notices;
        if (second + 1000 <= target_.setMs && target_.lastLookMs == target_.setMs)
            ++tally_.pastWhenSet;
        if (newCalls > 0) {
            EXPECT_FALSE(second + 1000 <= target_.setMs && !target_.clockWentBack)
                << "a target already past when set";
            EXPECT_EQ(form_.Task().TargetTime(), 0);
        }

        const bool noticed = missed && !late;
        int notices = 0, warnings = 0;
        for (auto i = balloons; i < tray_.balloons.size(); ++i) {
            const auto& balloon = tray_.balloons[i];
            if (balloon.title == kNoticeTitle) ++notices;
            if (balloon.title == kWarningTitle) {
                ++warnings;
                ++tally_.warnings;
                EXPECT_EQ(balloon.text, (action ? action->Caption() : "") + kWarningText);
                EXPECT_GE(balloon.timeout, 10000);
            }
        }
        EXPECT_EQ(notices, noticed ? 1 : 0);
        if (noticed) {
            EXPECT_EQ(form_.Task().TargetTime(), 0);
            EXPECT_FALSE(form_.TimerTime.Enabled());
            EXPECT_EQ(form_.TrayIcon1.Hint(), "Dormivo(停止)");
            EXPECT_TRUE(form_.NStop.Checked());
            EXPECT_FALSE(form_.NStart.Checked());
        }
        const bool announces = action && action != &form_.RLock && action != &form_.RCloseMonitor;
        const bool warningNow =
            !due && !missed && target_.warningDue && target_.ms - now <= kMinute;
        EXPECT_EQ(warnings, warningNow && announces ? 1 : 0) << "at " << Instant(Now(clock_));
        if (warningNow || due || missed) target_.warningDue = false;
        target_.lastLookMs = now;
    }

    test::FakeClock clock_;
    test::FakeDialogs dialogs_;
    gui::TApplication app_{dialogs_};
    test::RecordingPowerSystem power_;
    TFmain form_{app_, clock_, power_};
    test::FakeTimers timers_{clock_};
    test::RecordingTrayPeer tray_{form_.TrayIcon1};
    std::mt19937_64 random_;
    Tally& tally_;
    Target target_;
    std::int64_t actions_ = 0;
    bool zones_;
};

void Simulate(test::FakeTimers::Pace pace, bool zones = false) {
    const std::uint64_t first = EnvNumber("DORMIVO_SIM_SEED", 20091213);
    const std::uint64_t schedules = EnvNumber("DORMIVO_SIM_SCHEDULES", 10000);
    Tally tally;
    for (std::uint64_t seed = first; seed < first + schedules; ++seed) {
        SCOPED_TRACE("schedule seed " + std::to_string(seed) + " (rerun: DORMIVO_SIM_SEED=" +
                     std::to_string(seed) + " DORMIVO_SIM_SCHEDULES=1)");
        Simulation(seed, tally, pace, zones).Run();
        if (::testing::Test::HasFailure()) return;
    }
    std::printf(
        "%llu schedules from seed %llu: %lld on time, %lld late, %lld notices, "
        "%lld warnings, %lld targets past when set\n",
        static_cast<unsigned long long>(schedules), static_cast<unsigned long long>(first),
        static_cast<long long>(tally.onTime), static_cast<long long>(tally.late),
        static_cast<long long>(tally.notices), static_cast<long long>(tally.warnings),
        static_cast<long long>(tally.pastWhenSet));
}

TEST(ScheduleSimulation, EveryScheduleKeepsTheRules) {
    Simulate(test::FakeTimers::Pace::EveryInterval);
}

// Ticks only where the handler said, or soon after a change: the same rules.
TEST(ScheduleSimulation, EveryScheduleKeepsTheRulesWithTicksOnlyAtChanges) {
    Simulate(test::FakeTimers::Pace::AsShipped);
}

TEST(ScheduleSimulation, EveryScheduleKeepsTheRulesAcrossChangesOfOffset) {
    Simulate(test::FakeTimers::Pace::AsShipped, true);
}

// A count of 0 seconds, minutes or hours started at every millisecond of a
// second, its first tick prompt or slow (a busy loop, a stall across the
// end of the second): each acts exactly once, in its second or late, and
// none is taken for a time already past.
TEST(ScheduleSimulation, AZeroCountStartedAtAnyMillisecondActsOnce) {
    struct Unit {
        const char* name;
        int index;
    };
    const Unit units[] = {{"seconds", 2}, {"minutes", 0}, {"hours", 1}};
    const std::int64_t firstLooks[] = {0, 1200, 45'000};  // slow first looks: a stall
    for (const Unit& unit : units)
        for (const std::int64_t stall : firstLooks)
            for (int millisecond = 0; millisecond < 1000; ++millisecond) {
                SCOPED_TRACE(std::string("0 ") + unit.name + " at ." + std::to_string(millisecond) +
                             ", first tick after a stall of " + std::to_string(stall) + " ms");
                test::FakeClock clock;
                test::FakeDialogs dialogs;
                gui::TApplication app{dialogs};
                test::RecordingPowerSystem power;
                TFmain form{app, clock, power};
                test::FakeTimers timers{clock};
                test::RecordingTrayPeer tray{form.TrayIcon1};
                timers.Attach(form.TimerTime, test::FakeTimers::Pace::AsShipped);
                clock.Set(2009, 12, 13, 21, 59, 59, millisecond);
                form.Rtimecount.SetChecked(true);
                form.CBCount.SetText("0");
                form.CBUnit.SetItemIndex(unit.index);
                form.BStart.Click();
                if (stall > 0) timers.Stall(stall);
                timers.Advance(3000);
                ASSERT_EQ(power.calls, std::vector<std::string>{"Shutdown"});
                for (const auto& balloon : tray.balloons) EXPECT_NE(balloon.title, kNoticeTitle);
                EXPECT_EQ(form.Task().TargetTime(), 0);
                EXPECT_FALSE(form.TimerTime.Enabled());
            }
}

}  // namespace
}  // namespace dormivo
