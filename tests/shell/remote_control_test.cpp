// Verbs from outside carried out on the main window as a user would: the
// window shows the task, its rules apply, its refusals come back as the
// reply instead of a box, and each change of the task is announced once.
#include "shell/remote_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window_fixture.h"
#include "shell/verb_caller.h"
#include "support/fake_process_watch.h"
#include "support/fake_zone.h"
#include "support/recording_tray_peer.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
// The start balloon's text says which mode started.
std::vector<std::string> BalloonTexts(const test::RecordingTrayPeer& tray) {
    std::vector<std::string> texts;
    for (const auto& balloon : tray.balloons) texts.push_back(balloon.text);
    return texts;
}

class RemoteControlTest : public test::MainWindowTest {
protected:
    test::RecordingTrayPeer tray{form.TrayIcon1};
    RemoteControl control{form, 4242};
    std::vector<std::string> changes;

    RemoteControlTest() {
        app.AfterEvent = [this] { control.NoticeChanges(); };
        control.OnChanged = [this](const std::string& json) { changes.push_back(json); };
        // The user left the window on a timing task of another action.
        form.RLock.SetChecked(true);
    }
    ControlReply Run(std::vector<std::string> words) { return control.Run(words); }
};

TEST_F(RemoteControlTest, CountVerbFillsTheWindowAndPressesStart) {
    const ControlReply reply = Run({"--in", "45s", "--action", "shutdown"});
    EXPECT_EQ(reply.status, kControlDone);
    EXPECT_EQ(reply.text, "");

    EXPECT_TRUE(form.Rtimecount.Checked());
    EXPECT_TRUE(form.Ntimecount.Checked());
    EXPECT_TRUE(form.NNtimecount.Checked());
    EXPECT_FALSE(form.Ntiming.Checked());
    EXPECT_EQ(form.CBCount.Text(), "45");
    EXPECT_EQ(form.CBUnit.Text(), "秒");
    EXPECT_TRUE(form.RShutdown.Checked());
    EXPECT_TRUE(form.NShutdown.Checked());
    EXPECT_TRUE(form.NNShutdown.Checked());
    EXPECT_FALSE(form.RLock.Checked());
    EXPECT_TRUE(form.NStart.Checked());
    EXPECT_THAT(BalloonTexts(tray), ElementsAre("Dormivo已开始执行您的计时关机任务!"));
    EXPECT_EQ(control.StatusJson(),
              "{\"version\":1,\"running\":true,\"mode\":\"count\",\"action\":\"shutdown\","
              "\"target\":\"2009-12-13T21:59:15+00:00\",\"seconds_left\":45,\"daily\":null,"
              "\"waiting_for\":null,\"dry_run\":false,"
              "\"pid\":4242}");
    EXPECT_THAT(dialogs.shown, IsEmpty());
    // A click on the other mode's radio leaves the running count a count.
    app.Dispatch([&] { form.Rtiming.SetChecked(true); });
    EXPECT_THAT(control.StatusJson(), ::testing::HasSubstr("\"mode\":\"count\","));

    // The window's own tick carries it out, in its second.
    ASSERT_TRUE(timers.AdvanceUntil([&] { return Requested("Shutdown"); }, 46000, 50));
    EXPECT_EQ(DateTimeToString("hh:nn:ss", Now(clock)), "21:59:15");
}

TEST_F(RemoteControlTest, TimingVerbSetsDateHourMinuteAndKeepsTheSelectedAction) {
    form.Rtimecount.SetChecked(true);
    form.DateTimePicker1.SetDate(EncodeDate(2010, 1, 5));

    EXPECT_EQ(Run({"--at", "22:05"}).status, kControlDone);
    EXPECT_TRUE(form.Rtiming.Checked());
    EXPECT_TRUE(form.NNtiming.Checked());
    EXPECT_EQ(form.DateTimePicker1.Date(), EncodeDate(2009, 12, 13));  // today, as at start
    EXPECT_EQ(form.CBHour.Text(), "22");
    EXPECT_EQ(form.CBMinute.Text(), "5");
    EXPECT_TRUE(form.RLock.Checked());
    EXPECT_THAT(BalloonTexts(tray), ElementsAre("Dormivo已经开始执行您的定时关机任务!"));
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2009, 12, 13, 22, 5, 0, 0}));

    EXPECT_EQ(Run({"--at", "7:00", "--date", "2010-07-01", "--action", "restart"}).status,
              kControlDone);
    EXPECT_EQ(form.Task().TargetTime(), EncodeDateTime({2010, 7, 1, 7, 0, 0, 0}));
    EXPECT_TRUE(form.RReboot.Checked());
}

TEST_F(RemoteControlTest, StatusGivesTheTargetWithItsOffsetAndNullsWhenIdle) {
    clock.SetZone(test::FakeZone("CET-1CEST,M3.5.0,M10.5.0/3"));
    EXPECT_EQ(Run({"--status"}).text,
              "{\"version\":1,\"running\":false,\"mode\":null,\"action\":\"lock\","
              "\"target\":null,\"seconds_left\":null,\"daily\":null,\"waiting_for\":null,\"dry_"
              "run\":false,\"pid\":4242}");
    Run({"--at", "22:30", "--date", "2010-07-01"});
    const ControlReply reply = Run({"--status"});
    EXPECT_EQ(reply.status, kControlDone);
    EXPECT_THAT(reply.text, ::testing::HasSubstr("\"mode\":\"timing\","));
    EXPECT_THAT(reply.text, ::testing::HasSubstr("\"target\":\"2010-07-01T22:30:00+02:00\""));
    // A time of day already past today is tomorrow's (rounded down: 23 h
    // 1 min 29.x s); with today's date given it is refused.
    EXPECT_EQ(Run({"--at", "21:00"}).status, kControlDone);
    const std::string tomorrow = Run({"--status"}).text;
    EXPECT_THAT(tomorrow, ::testing::HasSubstr("\"target\":\"2009-12-14T21:00:00+01:00\""));
    EXPECT_THAT(tomorrow, ::testing::HasSubstr("\"seconds_left\":82889,"));
    EXPECT_EQ(Run({"--at", "21:00", "--date", "2009-12-13"}).status, kControlRefused);
}

TEST_F(RemoteControlTest, RefusalsComeBackAsTheWindowsMessageWithoutABox) {
    const ControlReply badHour = Run({"--at", "24:00"});
    EXPECT_EQ(badHour.status, kControlRefused);
    EXPECT_EQ(badHour.text, "请填写正确的时间!");
    EXPECT_TRUE(form.Rtiming.Checked());
    EXPECT_EQ(form.CBHour.Text(), "0");  // nothing was touched

    // A count that ends after 9999-12-31 gets the window's message.
    for (const char* count : {"9000y", "96000mo", "999999w", "2147483647d", "2147483647h"}) {
        const ControlReply tooFar = Run({"--in", count});
        EXPECT_EQ(tooFar.status, kControlRefused) << count;
        EXPECT_EQ(tooFar.text, "请填写正确的时间!") << count;
    }
    EXPECT_EQ(Run({"--in", "7900y"}).status, kControlDone);
    Run({"--stop"});
    changes.clear();
    tray.balloons.clear();
    EXPECT_FALSE(form.NStart.Checked());

    // A verb whose caller has given up is not carried out.
    EXPECT_EQ(control.Run({"--in", "5m"}, DeadlineOnWire(os::VerbClock::now()) - 1).status,
              kControlFailed);
    EXPECT_FALSE(form.NStart.Checked());

    EXPECT_EQ(Run({"--in", "5x"}).status, kControlUsageError);
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_THAT(tray.balloons, IsEmpty());
    EXPECT_THAT(changes, IsEmpty());

    // Boxes outside a request are shown again.
    app.ShowMessage("x");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(RemoteControlTest, StopVerbPressesStopAndPreventsTheAction) {
    Run({"--in", "3s"});
    timers.Advance(1000);
    EXPECT_EQ(Run({"--stop"}).status, kControlDone);
    EXPECT_FALSE(form.NStart.Checked());
    EXPECT_EQ(tray.balloons.back().title, "Dormivo - 任务停止：");
    timers.Advance(5000);
    EXPECT_THAT(power.calls, IsEmpty());
}

TEST_F(RemoteControlTest, EachChangeOfTheTaskIsAnnouncedOnce) {
    Run({"--in", "2s"});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_THAT(changes[0], ::testing::HasSubstr("\"running\":true"));
    timers.Advance(1000);  // ticks of the countdown change nothing
    EXPECT_EQ(changes.size(), 1u);
    form.CBCount.UserChangedText("20");  // moved, once committed
    char32_t enter = U'\r';
    form.CBCount.KeyPress(enter);
    EXPECT_EQ(changes.size(), 2u);
    form.RReboot.Click();
    EXPECT_EQ(changes.size(), 3u);
    ASSERT_TRUE(timers.AdvanceUntil([&] { return Requested("Reboot"); }, 21000, 50));
    ASSERT_EQ(changes.size(), 4u);  // came due
    EXPECT_THAT(changes[3], ::testing::HasSubstr("\"running\":false"));
    form.RLock.Click();  // no task: a change of action alone is no news
    EXPECT_EQ(changes.size(), 4u);
}

}  // namespace
}  // namespace dormivo

namespace dormivo {
namespace {

class WhenEndsTest : public test::MainWindowTest {
protected:
    test::RecordingTrayPeer tray{form.TrayIcon1};
    test::FakeProcessWatch processes;
    RemoteControl control{form, 4242, false, &processes};

    WhenEndsTest() {
        processes.processes = {{310, "sleep"}, {311, "make"}, {312, "make"}, {313, "rsync"}};
    }
    ControlReply Run(std::vector<std::string> words) { return control.Run(words); }
};

TEST_F(WhenEndsTest, TheActionComesAMinuteAfterTheProcessEndsWithTheWarningAtOnce) {
    ASSERT_EQ(Run({"--when-ends", "sleep", "--action", "shutdown"}).status, kControlDone);
    EXPECT_EQ(processes.watched, 310);
    EXPECT_EQ(form.TntStatusBar1.SimpleText(), "等待 sleep 结束");
    EXPECT_EQ(form.TrayIcon1.Hint(), "等待 sleep 结束");
    EXPECT_THAT(control.StatusJson(),
                ::testing::HasSubstr("\"waiting_for\":{\"pid\":310,\"name\":\"sleep\"}"));
    // Waiting costs no ticks and nothing happens while the process runs.
    timers.Advance(10 * 60'000);
    EXPECT_TRUE(power.calls.empty());
    EXPECT_EQ(form.TntStatusBar1.SimpleText(), "等待 sleep 结束");

    processes.End();
    EXPECT_TRUE(form.Task().SnoozePending());  // the warning is out
    // A count of one minute, as the fields show it.
    EXPECT_TRUE(form.Rtimecount.Checked());
    EXPECT_TRUE(form.NNtimecount.Checked());
    EXPECT_EQ(form.CBCount.Text(), "1");
    EXPECT_EQ(form.CBUnit.ItemIndex(), 0);
    EXPECT_THAT(control.StatusJson(), ::testing::HasSubstr("\"mode\":\"count\""));
    EXPECT_EQ(tray.balloons.back().title, "Dormivo - 即将执行：");
    EXPECT_THAT(control.StatusJson(), ::testing::HasSubstr("\"waiting_for\":null"));
    timers.Advance(59'000);
    EXPECT_TRUE(power.calls.empty());
    ASSERT_TRUE(timers.AdvanceUntil([&] { return !power.calls.empty(); }, 2000, 50));
    timers.Advance(120'000);
    EXPECT_EQ(power.calls, std::vector<std::string>{"Shutdown"});
}

TEST_F(WhenEndsTest, StopWhileWaitingOrCountingPreventsTheAction) {
    for (const bool afterTheEnd : {false, true}) {
        ASSERT_EQ(Run({"--when-ends", "313"}).status, kControlDone);
        if (afterTheEnd) {
            processes.End();
            timers.Advance(30'000);
        }
        ASSERT_EQ(Run({"--stop"}).status, kControlDone);
        EXPECT_EQ(form.TrayIcon1.Hint(), "Dormivo(停止)");
        processes.End();
        timers.Advance(120'000);
        EXPECT_TRUE(power.calls.empty()) << afterTheEnd;
    }
}

TEST_F(WhenEndsTest, AnUnknownOrAmbiguousProcessIsRefused) {
    const ControlReply none = Run({"--when-ends", "4711"});
    EXPECT_EQ(none.status, kControlRefused);
    EXPECT_EQ(Run({"--when-ends", "wget"}).status, kControlRefused);
    const ControlReply two = Run({"--when-ends", "make"});
    EXPECT_EQ(two.status, kControlRefused);
    EXPECT_THAT(two.text, ::testing::HasSubstr("311 make"));
    EXPECT_THAT(two.text, ::testing::HasSubstr("312 make"));
    EXPECT_FALSE(processes.watched);
    EXPECT_FALSE(form.NStart.Checked());
    // Without a way to watch processes the verb is refused too.
    RemoteControl without{form, 4242};
    EXPECT_EQ(without.Run({"--when-ends", "sleep"}).status, kControlRefused);
}

TEST_F(WhenEndsTest, ADailyTaskShowsInTheStatus) {
    ASSERT_EQ(Run({"--at", "22:30", "--daily", "--days", "mon-fri"}).status, kControlDone);
    EXPECT_TRUE(form.CKDaily.Checked());
    EXPECT_FALSE(form.CKSat.Checked());
    // Sunday 21:58: the next occurrence is Monday's.
    EXPECT_THAT(control.StatusJson(),
                ::testing::HasSubstr("\"target\":\"2009-12-14T22:30:00+00:00\""));
    EXPECT_THAT(control.StatusJson(),
                ::testing::HasSubstr("\"daily\":{\"time\":\"22:30\",\"days\":[\"mon\",\"tue\","
                                     "\"wed\",\"thu\",\"fri\"]}"));
    // A plain --at afterwards does not repeat.
    ASSERT_EQ(Run({"--at", "23:00"}).status, kControlDone);
    EXPECT_FALSE(form.CKDaily.Checked());
    EXPECT_THAT(control.StatusJson(), ::testing::HasSubstr("\"daily\":null"));
}

}  // namespace
}  // namespace dormivo
