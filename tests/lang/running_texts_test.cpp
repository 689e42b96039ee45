// The running texts: one key each, looked up at the moment of use, a key a
// language file leaves out keeping its Chinese text; and a language applied
// from the menu reaching the balloons, the status line and the boxes.
#include "lang/running_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lang/language_window_fixture.h"
#include "lang/unicode_language.h"
#include "schedule/schedule_fields.h"
#include "shell/remote_control.h"

namespace dormivo {
namespace {

TEST(RunningTexts, EachKeyOnceWithItsChineseText) {
    std::set<std::string_view> keys;
    for (const ResourceString& text : kRunningTexts) {
        EXPECT_TRUE(keys.insert(text.key).second) << text.key;
        EXPECT_TRUE(text.key.starts_with("Text.")) << text.key;
        EXPECT_FALSE(text.original.empty()) << text.key;
    }
}

TEST(FormatText, FillsNamedPlaceholdersAndKeepsUnknownOnes) {
    EXPECT_EQ(FormatText("还有: {days} 天 - {minutes} 分", {{"days", "1"}, {"minutes", "90"}}),
              "还有: 1 天 - 90 分");
    EXPECT_EQ(FormatText("{a}{a}{b}", {{"a", "x"}}), "xx{b}");
    EXPECT_EQ(FormatText("{ unclosed", {{"a", "x"}}), "{ unclosed");
    EXPECT_EQ(FormatText("{a}", {{"a", "{a}"}}), "{a}");  // a value is not read again
}

class RunningTextsInWindowTest : public test::LanguageWindowFixture {
protected:
    const std::string& folder = folderA;
};

TEST_F(RunningTextsInWindowTest, AFileReachesBalloonsStatusAndBoxesAndAMissingKeyStaysChinese) {
    files.files[folder + "German.ini"] =
        "[Language]\r\n"
        "Text.StartTitle=Dormivo - Aufgabe gestartet:\r\n"
        "Text.Countdown=Noch: {days} Tage - {minutes} Min. - {seconds} s\r\n"
        "Text.StartedHint=Dormivo (gestartet)\r\n"
        "Text.InvalidTime=\r\n";  // empty: keeps the Chinese text
    Fmain.NNGerman.Click();

    Fmain.Rtimecount.SetChecked(true);
    Fmain.CBCount.SetText("2");
    Fmain.CBUnit.SetItemIndex(0);
    Fmain.BStart.Click();
    EXPECT_EQ(Fmain.TrayIcon1.BalloonTitle(), "Dormivo - Aufgabe gestartet:");
    EXPECT_EQ(Fmain.TrayIcon1.BalloonHint(), Chinese(RunningText::StartCountText));
    EXPECT_EQ(Fmain.TrayIcon1.Hint(), "Dormivo (gestartet)");
    Fmain.TimerTime.Fire();
    EXPECT_EQ(Fmain.TntStatusBar1.SimpleText(), "Noch: 0 Tage - 2 Min. - 120 s");
    EXPECT_EQ(Text(app.Texts(), RunningText::InvalidTime), kInvalidTimeMessage);

    // A file without a key the previous one had brings its Chinese text back.
    files.files[folder + "English.ini"] =
        "[Language]\r\nText.StopTitle=Dormivo - Task stopped:\r\n";
    const TDateTime target = Fmain.Task().TargetTime();
    Fmain.NNEnglish.Click();
    EXPECT_EQ(Text(app.Texts(), RunningText::StartTitle), Chinese(RunningText::StartTitle));
    // The task goes on untouched.
    EXPECT_EQ(Fmain.Task().TargetTime(), target);
    EXPECT_TRUE(Fmain.TimerTime.Enabled());
    Fmain.BStop.Click();
    EXPECT_EQ(Fmain.TrayIcon1.BalloonTitle(), "Dormivo - Task stopped:");
    EXPECT_EQ(Fmain.TntStatusBar1.SimpleText(), IdleBanner);
    EXPECT_TRUE(Fmain.NNEnglish.Checked());
    EXPECT_FALSE(Fmain.NNGerman.Checked());
}

// The word that a sleep task was carried out follows a change of language,
// the action's name included.
TEST_F(RunningTextsInWindowTest, TheStatusAfterASleepTaskFollowsTheLanguage) {
    clock.Set(2009, 12, 13, 21, 58, 30);
    Fmain.RSleep.SetChecked(true);
    Fmain.Rtimecount.SetChecked(true);
    Fmain.CBCount.SetText("1");
    Fmain.CBUnit.SetItemIndex(2);
    Fmain.BStart.Click();
    clock.AdvanceMs(1000);
    Fmain.TimerTime.Fire();  // due: the request
    Fmain.TimerTime.Fire();  // over
    ASSERT_EQ(power.calls, std::vector<std::string>{"Sleep"});
    EXPECT_EQ(Fmain.TntStatusBar1.SimpleText(), "Dormivo : 已执行睡眠任务.");

    files.files[folder + "German.ini"] =
        "[Language]\r\nFmain.RSleep.Caption=Energie sparen\r\n"
        "Text.ActionDone=Dormivo: Aufgabe ausgeführt ({action}).\r\n";
    Fmain.NNGerman.Click();
    EXPECT_EQ(Fmain.TntStatusBar1.SimpleText(), "Dormivo: Aufgabe ausgeführt (Energie sparen).");
}

// A verb from outside is refused with the message the window would show,
// in the window's language.
TEST_F(RunningTextsInWindowTest, AVerbsRefusalIsInTheWindowsLanguage) {
    files.files[folder + "German.ini"] =
        "[Language]\r\nText.InvalidTime=Bitte eine gültige Zeit eingeben!\r\n";
    Fmain.NNGerman.Click();
    clock.Set(2009, 12, 13, 21, 58, 30);
    RemoteControl control{Fmain, 1};
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--at", "24:00"},
                                                  {"--in", "9000y"},
                                                  {"--at", "21:00", "--date", "2009-12-13"}}) {
        const ControlReply reply = control.Run(words);
        EXPECT_EQ(reply.status, kControlRefused) << words[1];
        EXPECT_EQ(reply.text, "Bitte eine gültige Zeit eingeben!") << words[1];
    }
}

TEST_F(RunningTextsInWindowTest, NoFileChangesNoRunningText) {
    files.files[folder + "German.ini"] = "[Language]\r\nText.StartTitle=Gestartet\r\n";
    Fmain.NNGerman.Click();
    Fmain.NNJapanese.Click();  // no such file
    EXPECT_EQ(Text(app.Texts(), RunningText::StartTitle), "Gestartet");
    EXPECT_EQ(Fmain.CurrentLanguage, "German");
}

}  // namespace
}  // namespace dormivo
