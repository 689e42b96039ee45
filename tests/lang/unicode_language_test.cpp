// The translation engine over in-memory files: both places and their order,
// empty values, files for other names, the font step, the order in which
// components and properties are set, refused names and UTF-16 files.
#include "lang/unicode_language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "about/about_dialog.h"
#include "lang/memory_files.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "support/fake_dialogs.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

// A main window in miniature: one component of each translated kind.
class MiniMain : public gui::TForm {
public:
    // The body runs after the members below are built from their initialisers, so it can already
    // set their texts.
    explicit MiniMain(gui::TApplication& application) : gui::TForm(application, "Fmain") {
        SetCaption("Dormivo 2009");
        BStart.SetCaption("开始(&S)");
        LDate.SetCaption("日期：");
        TntStatusBar1.SetSimpleText("Dormivo");
        NAbout.SetCaption("关于");
        TrayIcon1.SetHint("Dormivo");
    }
    // Creation order is also the order in which the engine visits components, so moving a member
    // changes the log the order test expects. A parent must stand above its children: TntPanel1
    // before the controls on it, TntMainMenu1 before NAbout.
    gui::TPanel TntPanel1{*this, "TntPanel1", this};
    gui::TLabel LDate{*this, "LDate", &TntPanel1};
    gui::TComboBox CBUnit{*this, "CBUnit", &TntPanel1};
    gui::TButton BStart{*this, "BStart", &TntPanel1};
    gui::TStatusBar TntStatusBar1{*this, "TntStatusBar1", this};
    gui::TTrayIcon TrayIcon1{*this, "TrayIcon1"};
    gui::TMainMenu TntMainMenu1{*this, "TntMainMenu1"};
    gui::TMenuItem NAbout{*this, "NAbout", &TntMainMenu1.Items()};
};

// Records, across components, which property each one reported changed.
class LogPeer : public gui::ComponentPeer {
public:
    // Takes the component's peer slot here and clears it on destruction, so that no pointer to a
    // dead peer stays behind. Both arguments are held by reference and must outlive the peer.
    LogPeer(gui::TComponent& component, std::vector<std::string>& log)
        : component_(component), log_(log) {
        component.SetPeer(this);
    }
    ~LogPeer() override { component_.SetPeer(nullptr); }
    void Changed(gui::Property property) override {
        log_.push_back(component_.Name() + "." + std::string(gui::NameOf(property)));
    }

private:
    gui::TComponent& component_;
    std::vector<std::string>& log_;
};

// Fmain is created before FAbout, and app.Forms() lists them in that order. folderB is built from
// folderA, so it has to be declared after it.
class UnicodeLanguageTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::MemoryFiles files;
    MiniMain Fmain{app};
    TFAbout FAbout{app};
    const std::string folderA = test::RootedPath({"opt", "dormivo"}) + os::kPathDelim;
    const std::string folderB = folderA + "Language" + os::kPathDelim;

    // The program's own path, from which the engine finds its folders: folderA is applied first,
    // then the Language folder below it, folderB.
    UnicodeLanguageTest() { app.SetCommandLine({folderA + "dormivo"}); }

    static std::string Section(const std::string& lines) { return "[Language]\r\n" + lines; }
};

TEST_F(UnicodeLanguageTest, BothFilesApplyToEveryFormTheSubFoldersOneLast) {
    files.files[folderA + "English.ini"] = Section(
        "Fmain.BStart.Caption=Start from A\r\n"
        "Fmain.LDate.Caption=Date:\r\n"
        "FAbout.Caption=About\r\n");
    // BStart's caption is in both files: folderA's sets "Start from A", then this one, applied
    // later, replaces it with "&Start". LDate has a value in folderA alone and keeps it.
    files.files[folderB + "English.ini"] = Section("Fmain.BStart.Caption=&Start\r\n");

    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");

    EXPECT_EQ(Fmain.BStart.Caption(), "&Start");
    EXPECT_EQ(Fmain.LDate.Caption(), "Date:");
    EXPECT_EQ(FAbout.Caption(), "About");  // hidden, translated all the same
    EXPECT_FALSE(FAbout.Visible());
}

TEST_F(UnicodeLanguageTest, OneFileInEitherPlaceIsEnoughAndNoneChangesNothing) {
    files.files[folderB + "German.ini"] = Section("Fmain.Caption=Dormivo (Deutsch)\r\n");
    EXPECT_EQ(ApplyLanguage(app, files, "German"), "German");
    EXPECT_EQ(Fmain.Caption(), "Dormivo (Deutsch)");

    // A font other than the Tahoma 9 that a found file brings, so that an unchanged font proves
    // the font step was not run either.
    Fmain.SetFont(gui::TFont{"Arial", -20});
    EXPECT_EQ(ApplyLanguage(app, files, "French"), "");
    EXPECT_EQ(Fmain.Font(), (gui::TFont{"Arial", -20}));
    EXPECT_EQ(Fmain.Caption(), "Dormivo (Deutsch)");
    // Shows that the empty result came after a search and not from a refused name.
    EXPECT_THAT(files.lookedFor, testing::Contains(folderA + "French.ini"));
}

TEST_F(UnicodeLanguageTest, EmptyOrMissingValuesLeaveTheirPropertiesAlone) {
    // A value of nothing but spaces counts as empty, and NAbout has no line at all; SimpleText
    // shows that the file was read.
    files.files[folderA + "English.ini"] = Section(
        "Fmain.BStart.Caption=\r\n"
        "Fmain.LDate.Caption=   \r\n"
        "Fmain.TntStatusBar1.SimpleText=Ready\r\n");
    ApplyLanguage(app, files, "English");
    EXPECT_EQ(Fmain.BStart.Caption(), "开始(&S)");
    EXPECT_EQ(Fmain.LDate.Caption(), "日期：");
    EXPECT_EQ(Fmain.NAbout.Caption(), "关于");
    EXPECT_EQ(Fmain.TntStatusBar1.SimpleText(), "Ready");
}

TEST_F(UnicodeLanguageTest, AFileForOtherNamesChangesOnlyTheFonts) {
    Fmain.SetFont(gui::TFont{"Arial", -20});
    const gui::TFont nameFont = FAbout.LName.Font();
    // Each line fails to match in its own way: no form Main, no component BStop or Bevel1 in
    // Fmain, no property Title on a button, no form About. Fmain.Hint names a property that forms
    // do publish, but of the form itself the engine sets the caption and the font, not the hint.
    files.files[folderA + "English.ini"] = Section(
        "Main.BStart.Caption=x\r\n"
        "Fmain.BStop.Caption=x\r\n"
        "Fmain.BStart.Title=x\r\n"
        "Fmain.Bevel1.Caption=x\r\n"
        "Fmain.Hint=x\r\n"
        "About.Caption=x\r\n");

    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");

    const gui::TFont tahoma9{"Tahoma", -12};
    EXPECT_EQ(Fmain.Font(), tahoma9);
    EXPECT_EQ(FAbout.Font(), tahoma9);
    EXPECT_EQ(FAbout.LName.Font(), nameFont);  // the name keeps its own bold font
    EXPECT_EQ(FAbout.BtnClose.ShownFont(), tahoma9);
    EXPECT_EQ(Fmain.BStart.Caption(), "开始(&S)");
    EXPECT_EQ(Fmain.Hint(), "");
    EXPECT_EQ(FAbout.Caption(), "关于");
}

TEST_F(UnicodeLanguageTest, SetsCaptionFontThenComponentsInCreationOrderAndPropertyOrder) {
    // Both name and size differ from Tahoma 9, hence two Fmain.Font entries in the log, one for
    // each of the two changes.
    Fmain.SetFont(gui::TFont{"Arial", -20});
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LogPeer>> peers;
    for (gui::TComponent* c : std::vector<gui::TComponent*>{
             &Fmain, &Fmain.TntPanel1, &Fmain.LDate, &Fmain.CBUnit, &Fmain.BStart,
             &Fmain.TntStatusBar1, &Fmain.TrayIcon1, &Fmain.NAbout})
        peers.push_back(std::make_unique<LogPeer>(*c, log));
    // Keys in the reverse of the order they are applied in.
    files.files[folderA + "English.ini"] = Section(
        "Fmain.NAbout.Caption=About\r\n"
        "Fmain.TrayIcon1.Hint=Dormivo tray\r\n"
        "Fmain.TntStatusBar1.SimpleText=Ready\r\n"
        "Fmain.TntStatusBar1.Hint=Status\r\n"
        "Fmain.BStart.Caption=Start\r\n"
        "Fmain.CBUnit.Text=minutes\r\n"
        "Fmain.CBUnit.Hint=Unit\r\n"
        "Fmain.LDate.Hint=Day\r\n"
        "Fmain.LDate.Caption=Date:\r\n"
        "Fmain.Caption=Dormivo\r\n");

    ApplyLanguage(app, files, "English");

    // The file's order plays no part, as the engine goes by component and then by property:
    // CBUnit.Text stands above CBUnit.Hint in the file but is set after it. TntPanel1 has a peer
    // and no key, and so is absent from the log.
    EXPECT_THAT(
        log, ElementsAre("Fmain.Caption", "Fmain.Font", "Fmain.Font", "LDate.Caption", "LDate.Hint",
                         "CBUnit.Hint", "CBUnit.Text", "BStart.Caption", "TntStatusBar1.Hint",
                         "TntStatusBar1.SimpleText", "TrayIcon1.Hint", "NAbout.Caption"));
    EXPECT_EQ(Fmain.CBUnit.Text(), "minutes");
    EXPECT_EQ(Fmain.TrayIcon1.Hint(), "Dormivo tray");
}

TEST_F(UnicodeLanguageTest, NamesThatAreNotPlainFileNamesAreRefused) {
    const std::string caption = Section("Fmain.Caption=changed\r\n");
    // Where some of the names would lead if they were taken as they are.
    files.files[folderA + "../evil.ini"] = caption;
    files.files[folderA + "Language" + os::kPathDelim + "x.ini"] = caption;
    // The name "." with ".ini" added gives "..ini", a file that would be found if the name were
    // taken.
    files.files[folderA + "..ini"] = caption;
    for (const char* name : {"../evil", "..\\evil", "Language/x", "Language\\x", ".", ".."}) {
        EXPECT_EQ(ApplyLanguage(app, files, name), "") << name;
    }
    EXPECT_EQ(Fmain.Caption(), "Dormivo 2009");
    EXPECT_EQ(Fmain.Font(), gui::TFont{});
    // Refusal comes before the files are asked for, not after a failed search.
    EXPECT_THAT(files.lookedFor, IsEmpty());
}

TEST_F(UnicodeLanguageTest, ReadsUtf16FilesAndCutsValuesAt2047Characters) {
    std::u16string text = u"\uFEFF[Language]\r\nFmain.Caption=日本語\r\nFmain.LDate.Caption=";
    // 2100 characters exceed the limit of 2047. The limit counts characters and not bytes: the
    // 2047 kept take three bytes each in UTF-8, 6141 together.
    text += std::u16string(2100, u'語');
    std::string bytes;
    // UTF-16 with the low byte first: the mark U+FEFF at the start becomes the bytes FF FE, which
    // tell the byte order.
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    files.files[folderB + "Japanese.ini"] = bytes;

    EXPECT_EQ(ApplyLanguage(app, files, "Japanese"), "Japanese");

    EXPECT_EQ(Fmain.Caption(), "日本語");
    std::string cut;
    for (int i = 0; i < 2047; ++i) cut += "語";
    EXPECT_EQ(Fmain.LDate.Caption(), cut);
}

TEST_F(UnicodeLanguageTest, AFormDestroyedEarlierIsNoLongerTranslated) {
    auto extra = std::make_unique<gui::TForm>(app, "Extra");
    EXPECT_THAT(app.Forms(), ElementsAre(&Fmain, &FAbout, extra.get()));
    extra.reset();
    EXPECT_THAT(app.Forms(), ElementsAre(&Fmain, &FAbout));

    // The line names the destroyed form: visiting it would read freed memory,
    // which the sanitizer build reports.
    files.files[folderA + "English.ini"] = Section("Extra.Caption=x\r\n");
    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");
    // A live form of that name is translated by the same line, so the line is
    // not merely skipped.
    const auto again = std::make_unique<gui::TForm>(app, "Extra");
    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");
    EXPECT_EQ(again->Caption(), "x");
}

TEST(LanguageNameFromCaption, TakesTheTextBetweenTheFirstParentheses) {
    struct Case {
        const char* caption;
        const char* name;
    };
    // The name runs from the first ( to the first ) of the whole caption. In "a(b(c))" that leaves
    // "b(c"; in "x)y(z)" the first ) comes before the first (, so the name is empty, although z
    // stands in parentheses later.
    const Case cases[] = {
        {"English(English)", "English"},
        {"Deutsch(German)", "German"},
        {"Français(French)", "French"},
        {"日本語(Japanese)", "Japanese"},
        {"a(b)c(d)", "b"},
        {"a(b(c))", "b(c"},
        {"x)y(z)", ""},
        {"NoParentheses", ""},
        {"()", ""},
        {"Open(", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageNameFromCaption(c.caption), c.name) << c.caption;
}

}  // namespace
}  // namespace dormivo
