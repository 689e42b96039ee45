// The language command of both menus: the name taken from the caption,
// CurrentLanguage, and a caption that a language file turned into a path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/language_window_fixture.h"

namespace dormivo {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;

using LanguageCommandTest = test::LanguageWindowFixture;

// The file exists only in the Language folder, yet the one beside the program must be looked for
// too. One click translates both windows, the main one and the about box.
TEST_F(LanguageCommandTest, TheNameInParenthesesNamesTheFileInBothPlaces) {
    files.files[folderB + "German.ini"] =
        "[Language]\r\nFmain.BStart.Caption=Start\r\nFAbout.BtnClose.Caption=Schließen\r\n";

    Fmain.NDeutsch.Click();

    // Each also holds for an empty list, so the Contains check below is what proves that a lookup
    // took place.
    EXPECT_THAT(files.lookedFor, Each(AnyOf(folderA + "German.ini", folderB + "German.ini")));
    EXPECT_THAT(files.lookedFor, Contains(folderA + "German.ini"));
    EXPECT_EQ(Fmain.BStart.Caption(), "Start");
    EXPECT_EQ(FAbout.BtnClose.Caption(), "Schließen");
    EXPECT_EQ(Fmain.CurrentLanguage, "German");
    // The tray menu marks the language in force.
    EXPECT_EQ(Fmain.NNGerman.Checked(), true);
    EXPECT_EQ(Fmain.NNEnglish.Checked(), false);
}

// The Japanese click finds no file, so it must leave the language of the earlier successful click
// in force and show no message.
TEST_F(LanguageCommandTest, WithoutAnyFileCurrentLanguageKeepsItsValue) {
    files.files[folderA + "English.ini"] = "[Language]\r\n";
    Fmain.NNEnglish.Click();
    EXPECT_EQ(Fmain.CurrentLanguage, "English");

    Fmain.NNJapanese.Click();
    EXPECT_EQ(Fmain.CurrentLanguage, "English");
    EXPECT_TRUE(dialogs.shown.empty());
}

// The first click applies a file that rewrites the caption of the very item clicked. The second
// click would then take ../../x as the language name. A file waits at that path, so following it
// would show up as the window caption "changed".
TEST_F(LanguageCommandTest, ACaptionThatALanguageFileMadeAPathIsRefused) {
    files.files[folderA + "English.ini"] = "[Language]\r\nFmain.NEnglish.Caption=x(../../x)\r\n";
    files.files[folderA + "../../x.ini"] = "[Language]\r\nFmain.Caption=changed\r\n";
    Fmain.NEnglish.Click();
    // Makes sure the caption really was replaced; otherwise the second click would prove nothing.
    ASSERT_EQ(Fmain.NEnglish.Caption(), "x(../../x)");
    // The first click recorded its own lookups, which must not count against the second.
    files.lookedFor.clear();

    Fmain.NEnglish.Click();

    EXPECT_TRUE(files.lookedFor.empty());
    EXPECT_EQ(Fmain.Caption(), "Dormivo 2009");
    EXPECT_EQ(Fmain.CurrentLanguage, "English");
}

// The locale de_DE.UTF-8 leads to German, whose file is present. Menu items follow the files
// found: German and Chinese are offered, French is not.
TEST_F(LanguageCommandTest, StartsInTheUsersLanguageAndOffersTheLanguagesThatHaveFiles) {
    files.files[folderB + "German.ini"] =
        "[Language]\r\nFmain.BStart.Caption=&Starten\r\nText.IdleBanner=Keine Aufgabe\r\n";
    files.files[folderB + "Chinese.ini"] = "[Language]\r\nFmain.BStart.Caption=开始(&S)\r\n";
    // The window was built with a pointer to storage, so a change made here is still seen by
    // ApplyStartLanguage.
    storage.UserLocales = {"de_DE.UTF-8"};

    Fmain.ApplyStartLanguage();

    EXPECT_EQ(Fmain.BStart.Caption(), "&Starten");
    EXPECT_EQ(Fmain.CurrentLanguage, "German");
    EXPECT_TRUE(Fmain.Nlanguage.Visible());
    EXPECT_TRUE(Fmain.NNLanguage.Visible());
    EXPECT_TRUE(Fmain.NNGerman.Visible() && Fmain.NNChinese.Visible() && Fmain.NChinese.Visible());
    EXPECT_FALSE(Fmain.NNFrench.Visible() || Fmain.NFrench.Visible());
    EXPECT_TRUE(Fmain.NNGerman.Checked());
    // Nothing is chosen until the user chooses: the system's language is followed.
    EXPECT_EQ(Fmain.ChosenLanguage, "");

    Fmain.NNChinese.Click();
    EXPECT_EQ(Fmain.BStart.Caption(), "开始(&S)");
    EXPECT_EQ(Fmain.ChosenLanguage, "Chinese");
    EXPECT_TRUE(Fmain.NNChinese.Checked());
    EXPECT_FALSE(Fmain.NNGerman.Checked());
}

// Four ways to end up without a file: Chinese and C stand for the built-in texts, Dutch is not a
// known language, and the German case has no file. In the first three a German.ini is present, so
// applying it by mistake would change the caption to x.
TEST_F(LanguageCommandTest, ChineseCOrNoFileKeepTheBuiltInTextsUntouched) {
    struct Case {
        std::vector<std::string> locales;
        bool withFiles;
    };
    for (const Case& c : {Case{{"zh_CN.UTF-8"}, true}, Case{{"C"}, true},
                          Case{{"nl_NL.UTF-8"}, true}, Case{{"de_DE.UTF-8"}, false}}) {
        test::FakeDialogs boxes;
        gui::TApplication application{boxes};
        application.SetCommandLine({folderA + "dormivo"});
        test::MemoryFiles someFiles;
        if (c.withFiles)
            someFiles.files[folderB + "German.ini"] = "[Language]\r\nFmain.Caption=x\r\n";
        DesktopStorage place{folders, someFiles, shortcuts, {}, c.locales};
        TFmain window{application, clock, power, &place};

        window.ApplyStartLanguage();

        EXPECT_EQ(window.Caption(), "Dormivo 2009");
        EXPECT_EQ(window.Font(), Fmain.Font());  // no file applied, not even the font
        EXPECT_EQ(window.CurrentLanguage, "");
        // The menu depends on whether language files exist, not on the language started in, so it
        // shows even when the built-in texts stay.
        EXPECT_EQ(window.NNLanguage.Visible(), c.withFiles);
    }
}

// The first window saves its choice when destroyed and the second loads it when created. They
// share the same in-memory files and folders, which is how the choice gets across.
TEST_F(LanguageCommandTest, TheChoiceIsKeptInTheSettingsAndWinsOverTheSystem) {
    files.files[folderB + "German.ini"] = "[Language]\r\nFmain.BStart.Caption=&Starten\r\n";
    files.files[folderB + "Japanese.ini"] = "[Language]\r\nFmain.BStart.Caption=開始(&S)\r\n";
    Fmain.TntFormCreate(nullptr);
    Fmain.ApplyStartLanguage();
    Fmain.NNJapanese.Click();
    Fmain.TntFormDestroy(nullptr);

    test::FakeDialogs boxes;
    gui::TApplication application{boxes};
    application.SetCommandLine({folderA + "dormivo"});
    // The system asks for German and German.ini exists, so without the saved choice the second
    // window would start in German.
    DesktopStorage place{folders, files, shortcuts, {}, {"de_DE.UTF-8"}};
    TFmain restarted{application, clock, power, &place};
    // The settings must be loaded before the start language is worked out, or ChosenLanguage would
    // still be empty.
    restarted.TntFormCreate(nullptr);
    restarted.ApplyStartLanguage();

    EXPECT_EQ(restarted.ChosenLanguage, "Japanese");
    EXPECT_EQ(restarted.BStart.Caption(), "開始(&S)");
    EXPECT_TRUE(restarted.NNJapanese.Checked());
}

// Both files set BStart, and the one beside the program wins with "Beside". Only the data folder's
// file sets BStop, so "System" must survive: the files are merged, and one does not replace the
// other.
TEST_F(LanguageCommandTest, DataFoldersComeFirstAndTheFilesBesideTheProgramWinKeyByKey) {
    const std::string system =
        test::RootedPath({"usr", "share", "dormivo", "language"}) + os::kPathDelim;
    files.files[system + "German.ini"] =
        "[Language]\r\nFmain.BStart.Caption=System\r\nFmain.BStop.Caption=System\r\n";
    files.files[folderB + "German.ini"] = "[Language]\r\nFmain.BStart.Caption=Beside\r\n";
    storage.LanguageFolders = {system};

    Fmain.NDeutsch.Click();

    EXPECT_EQ(Fmain.BStart.Caption(), "Beside");
    EXPECT_EQ(Fmain.BStop.Caption(), "System");
}

}  // namespace
}  // namespace dormivo
