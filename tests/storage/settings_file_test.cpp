/*
 * Runs LoadSettings and SaveSettings between a form and a set.ini on the real disk. The fixture
 * joins fake shell folders and a file system that can refuse calls into one location; a test
 * stores bytes, loads, changes controls, saves, and compares the controls or the file's bytes. The
 * settings path comes from the application-data folder and the executable's base name, so SetUp
 * sets both before a load or save. Failures are provoked through the fields of files, the folders
 * or a FIFO, and reach the test as exceptions or, through Dispatch, as a message box.
 */
#include "storage/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_shell_folders.h"
#include "platform/gui/application.h"
#include "refusing_file_system.h"
#include "settings_form.h"
#include "storage/ini_file.h"
#include "storage/native_file_system.h"
#include "support/fake_dialogs.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "ends_within.h"
#endif

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// What a save writes when the controls hold the defaults and no file exists. Other tests store it
// as the old file and expect it back unchanged, so a new key or another order has to be put in
// here too.
constexpr const char* kFirstSave =
    "[set]\r\nHour=0\r\nMinute=0\r\nCount=1\r\nUnit=0\r\nTiming=1\r\nTimeCount=0\r\nShutDown=1\r\n"
    "ReBoot=0\r\nLogOff=0\r\nHibernation=0\r\nLock=0\r\nCloseMonitor=0\r\nSleep=0\r\n"
    "ShowHint=1\r\n";

class SettingsTest : public ::testing::Test {
protected:
    test::TempFolder temp{test::kAwkwardName};
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::SettingsForm form{app};
    test::NativeFileSystem disk;
    // Holds a reference to disk, so disk must be declared above it. A test sets its fields to make
    // calls fail.
    test::RefusingFileSystem files{disk};
    test::FakeShellFolders folders;
    // Tests change folders and files after this is built, and the next load or save has to follow
    // the change.
    StorageLocation location{folders, files};

    void SetUp() override {
        app.SetTitle("Dormivo2009");
        // A save makes just the last level, AppData/Dormivo, so its parent has to exist.
        std::filesystem::create_directory(test::Utf8Path(temp.Path("AppData")));
        folders.folders[os::kCsidlAppData] = temp.Path("AppData");
        // No test creates Tools; the name alone counts, and Dormivo.exe leads to the folder
        // Dormivo.
        folders.executable = temp.Path("Tools") + os::kPathDelim + "Dormivo.exe";
    }

    std::string SettingsFolder(const std::string& base = "Dormivo") const {
        return temp.Path("AppData") + os::kPathDelim + base;
    }
    std::string SettingsFile(const std::string& base = "Dormivo") const {
        return SettingsFolder(base) + os::kPathDelim + "set.ini";
    }
    // Writes past files, so its counters and refusals do not see it. A folder that exists already
    // is no error, which lets a test store again in a loop.
    void Store(const std::string& bytes) {
        std::filesystem::create_directory(test::Utf8Path(SettingsFolder()));
        test::WriteBytes(SettingsFile(), bytes);
    }
    void Load() { LoadSettings(form.Controls(), location); }
    void Save() { SaveSettings(form.Controls(), location); }

    // The checked radio buttons, and the checked radio items of both menus.
    std::vector<std::string> CheckedRadios() const {
        std::vector<std::string> names;
        // ElementsAre compares in order, so this list fixes the order in which a test must name
        // the radios: the two modes, then the actions.
        for (const gui::TRadioButton* r :
             {&form.Rtiming, &form.Rtimecount, &form.RShutdown, &form.RReboot, &form.RLogoff,
              &form.Rhibernation, &form.RLock, &form.RCloseMonitor, &form.RSleep}) {
            if (r->Checked()) names.push_back(r->Name());
        }
        return names;
    }
    std::vector<std::string> CheckedMenuItems() const {
        std::vector<std::string> names;
        // Names come out group by group, so an expectation lists mode and action of one menu
        // before those of the other: Ntiming, NShutdown, NNtiming, NNShutdown.
        for (const gui::TMenuItem* group : {&form.N4, &form.N8, &form.N9, &form.N13}) {
            for (const gui::TMenuItem* item : group->Items()) {
                if (item->Checked()) names.push_back(item->Name());
            }
        }
        return names;
    }
    // Everything away from the defaults, so that a load has to set it all.
    void MoveAwayFromDefaults() {
        form.CBHour.SetText("5");
        form.CBMinute.SetText("6");
        form.CBCount.SetText("7");
        form.CBUnit.SetItemIndex(3);
        // Checking a radio clears the others of its group, so the defaults Rtiming and RShutdown
        // are off after these two lines.
        form.Rtimecount.SetChecked(true);
        form.RCloseMonitor.SetChecked(true);
        for (gui::TMenuItem* item :
             {&form.Ntimecount, &form.NNtimecount, &form.NcloseMonitor, &form.NNCloseMonitor}) {
            item->SetChecked(true);
        }
        form.NShowHint.SetChecked(false);
        form.NNShowHint.SetChecked(false);
    }
};

TEST_F(SettingsTest, FirstRunShowsTheDefaultsAndTheFirstExitWritesEveryKeyInWriteOrder) {
    MoveAwayFromDefaults();
    Load();

    EXPECT_EQ(form.CBHour.Text(), "0");
    EXPECT_EQ(form.CBMinute.Text(), "0");
    EXPECT_EQ(form.CBCount.Text(), "1");
    EXPECT_EQ(form.CBUnit.ItemIndex(), 0);
    EXPECT_EQ(form.CBUnit.Text(), "分钟");
    EXPECT_THAT(CheckedRadios(), ElementsAre("Rtiming", "RShutdown"));
    EXPECT_THAT(CheckedMenuItems(), ElementsAre("Ntiming", "NShutdown", "NNtiming", "NNShutdown"));
    EXPECT_TRUE(form.NShowHint.Checked());
    EXPECT_TRUE(form.NNShowHint.Checked());
    EXPECT_FALSE(std::filesystem::exists(test::Utf8Path(SettingsFolder())))
        << "a load creates nothing";

    Save();
    EXPECT_EQ(test::ReadBytes(SettingsFile()), kFirstSave);
}

struct ChoiceCase {
    const char* name;
    // Lines put under [set]; keys left out take their defaults, such as Timing=1 and ShutDown=1.
    const char* stored;
    std::vector<std::string> radios;
    std::vector<std::string> menuItems;
    friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class SettingsChoiceTest : public SettingsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SettingsChoiceTest, RadiosFollowTheKeysInReadOrderAndTheMenusFollowTheRadios) {
    Store(std::string("[set]\r\n") + GetParam().stored);
    MoveAwayFromDefaults();
    Load();
    EXPECT_THAT(CheckedRadios(), ElementsAreArray(GetParam().radios));
    EXPECT_THAT(CheckedMenuItems(), ElementsAreArray(GetParam().menuItems));
}

// Of several keys set to 1 in one group, the last in read order wins: ShutDown=1 and Lock=1 leave
// RLock. NoMode checks no mode radio, as both keys are 0, yet shows RShutdown because that key is
// missing and defaults to 1. NoAction sets each action key it names to 0, and the absent Sleep
// counts as 0 too.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsChoiceTest,
    ::testing::Values(ChoiceCase{"NoMode",
                                 "Timing=0\r\nTimeCount=0\r\n",
                                 {"RShutdown"},
                                 {"NShutdown", "NNShutdown"}},
                      ChoiceCase{"BothModesGiveTimeCount",
                                 "Timing=1\r\nTimeCount=1\r\n",
                                 {"Rtimecount", "RShutdown"},
                                 {"Ntimecount", "NShutdown", "NNtimecount", "NNShutdown"}},
                      ChoiceCase{"TimeCountOnly",
                                 "Timing=0\r\nTimeCount=1\r\n",
                                 {"Rtimecount", "RShutdown"},
                                 {"Ntimecount", "NShutdown", "NNtimecount", "NNShutdown"}},
                      ChoiceCase{"LaterActionWins",
                                 "ShutDown=1\r\nLock=1\r\n",
                                 {"Rtiming", "RLock"},
                                 {"Ntiming", "NLock", "NNtiming", "NNLock"}},
                      // ReBoot is read after LogOff although it is written before it.
                      ChoiceCase{"ReBootIsReadAfterLogOff",
                                 "ReBoot=1\r\nLogOff=1\r\nShutDown=0\r\n",
                                 {"Rtiming", "RReboot"},
                                 {"Ntiming", "NReboot", "NNtiming", "NNreboot"}},
                      ChoiceCase{"Sleep",
                                 "ShutDown=0\r\nCloseMonitor=1\r\nSleep=1\r\n",
                                 {"Rtiming", "RSleep"},
                                 {"Ntiming", "NSleep", "NNtiming", "NNSleep"}},
                      // A file of an older version has no Sleep key: read as before.
                      ChoiceCase{"OlderFileWithoutSleep",
                                 "ShutDown=0\r\nHibernation=1\r\nShowHint=0\r\n",
                                 {"Rtiming", "Rhibernation"},
                                 {"Ntiming", "NHibernation", "NNtiming", "NNHibernation"}},
                      ChoiceCase{"NoAction",
                                 "ShutDown=0\r\nLogOff=0\r\nReBoot=0\r\nHibernation=0\r\nLock=0\r\n"
                                 "CloseMonitor=0\r\n",
                                 {"Rtiming"},
                                 {"Ntiming", "NNtiming"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, TextsAreTakenAsStoredAndAUnitOutsideTheListSavesAsMinusOne) {
    // Unit=9 is past the end of the list, so nothing is selected and index -1 is what the save
    // writes. Hour and Count are kept as text, not checked as numbers.
    Store("[set]\r\nHour=abc\r\nMinute=\r\nUnit=9\r\nCount=0x10\r\n");
    Load();
    EXPECT_EQ(form.CBHour.Text(), "abc");
    EXPECT_EQ(form.CBMinute.Text(), "") << "present but empty is not the default";
    EXPECT_EQ(form.CBCount.Text(), "0x10");
    EXPECT_EQ(form.CBUnit.ItemIndex(), -1);
    EXPECT_EQ(form.CBUnit.Text(), "");

    Save();
    TTntIniFile ini(SettingsFile(), files);
    EXPECT_EQ(ini.ReadString("set", "Unit", ""), "-1");
    EXPECT_EQ(ini.ReadString("set", "Hour", ""), "abc");
}

TEST_F(SettingsTest, ShowHintReadsIntegersOnlyAndBothItemsFollow) {
    // A value that is no integer, here true or empty, gives the default, which is on. An integer
    // is on unless it is zero, and 0x0 and -0 are zero.
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"2", true}, {"0x0", false},
                                                  {"0", false},   {"", true},  {"-0", false}};
    for (const auto& [stored, expected] : cases) {
        Store(std::string("[set]\r\nShowHint=") + stored + "\r\n");
        // Starts from the opposite, so that the load has to change both items.
        form.NShowHint.SetChecked(!expected);
        form.NNShowHint.SetChecked(!expected);
        Load();
        EXPECT_EQ(form.NShowHint.Checked(), expected) << stored;
        EXPECT_EQ(form.NNShowHint.Checked(), expected) << stored;
    }
}

TEST_F(SettingsTest, AKeyInOtherLetterCaseIsUpdatedInItsOwnLineAndOtherLinesStay) {
    Store("[SET]\r\nhour=7\r\n; mine\r\n\r\n[other]\r\nHour=1\r\n");
    Load();
    EXPECT_EQ(form.CBHour.Text(), "7");

    form.CBHour.SetText("8");
    Save();
    // The other thirteen keys go after the comment and before the blank line that ends the
    // section's own text. Hour in [other] stays 1, since it belongs to another section.
    EXPECT_EQ(test::ReadBytes(SettingsFile()),
              "[SET]\r\nhour=8\r\n; mine\r\nMinute=0\r\nCount=1\r\nUnit=0\r\nTiming=1\r\n"
              "TimeCount=0\r\nShutDown=1\r\nReBoot=0\r\nLogOff=0\r\nHibernation=0\r\nLock=0\r\n"
              "CloseMonitor=0\r\nSleep=0\r\nShowHint=1\r\n\r\n[other]\r\nHour=1\r\n");
}

TEST_F(SettingsTest, AReadOnlyFileIsReportedAtTheEndAndKeepsItsValues) {
    // A file that refuses writes, as a read-only one does; permission bits
    // would not stop the super-user the tests run as.
    Store(kFirstSave);
    files.readOnlyFile = SettingsFile();
    Load();
    form.CBHour.SetText("23");

    // Dispatch catches the exception and shows it in a dialog; the text gets a full stop that the
    // exception's own message lacks.
    app.Dispatch([&] { Save(); });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Unable to write to " + SettingsFile() + ".");
    EXPECT_EQ(dialogs.shown[0].caption, "Dormivo2009");
    EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK | gui::MB_ICONERROR);
    EXPECT_EQ(test::ReadBytes(SettingsFile()), kFirstSave);
}

TEST_F(SettingsTest, ALoadReadsTheFileOnceAndASaveReplacesItOnce) {
    Store(kFirstSave);
    Load();
    EXPECT_EQ(files.reads, 1);

    form.CBHour.SetText("1");
    // The load has counted one read already. writes is still 0, since a load writes nothing and
    // Store goes round files.
    files.reads = 0;
    Save();
    EXPECT_EQ(files.reads, 1);
    EXPECT_EQ(files.writes, 1);
    EXPECT_THAT(test::ReadBytes(SettingsFile()), StartsWith("[set]\r\nHour=1\r\nMinute=0\r\n"));
}

TEST_F(SettingsTest, ASaveRefusedAtItsWriteLeavesTheOldFileWhole) {
    Store(kFirstSave);
    Load();
    form.CBHour.SetText("1");
    form.RLock.SetChecked(true);
    // With 0 allowed, the first write fails. Both changed keys travel in that one write, so
    // neither may reach the file.
    files.writesAllowed = 0;

    try {
        Save();
        FAIL() << "no error";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + SettingsFile());
    }
    EXPECT_EQ(test::ReadBytes(SettingsFile()), kFirstSave);
}

// A file saved in UTF-16 by a Windows editor or the system's own profile
// functions: read, and written back in its own encoding with every other
// line (a Chinese comment, an unpaired surrogate, an odd last byte) as it was.
TEST_F(SettingsTest, AUtf16FileIsReadAndWrittenBackInItsOwnByteOrder) {
    const auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes;
        for (char16_t unit : text) {
            // U+FEFF becomes FF FE in little endian and FE FF in big endian, which is how the two
            // files tell their byte order.
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    const std::u16string before =
        u"\uFEFF; 设置\r\n; \xD800 lone\r\n[set]\r\nHour=7\r\nLock=1\r\n[x]\r\ny=2\r\n";
    // Hour changes in its line and Lock keeps its own; the missing keys follow Lock, the last line
    // of [set], in write order. ShutDown is written as 0 because Lock=1 took the selection from
    // that default.
    const std::u16string after =
        u"\uFEFF; 设置\r\n; \xD800 lone\r\n[set]\r\nHour=9\r\nLock=1\r\nMinute=0\r\nCount=1\r\n"
        u"Unit=0\r\nTiming=1\r\nTimeCount=0\r\nShutDown=0\r\nReBoot=0\r\nLogOff=0\r\n"
        u"Hibernation=0\r\nCloseMonitor=0\r\nSleep=0\r\nShowHint=1\r\n[x]\r\ny=2\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        // The ! makes the byte count odd: it is half a UTF-16 unit, belongs to no character and
        // has to come back at the end.
        Store(utf16(before, bigEndian) + "!");
        Load();
        EXPECT_EQ(form.CBHour.Text(), "7");
        EXPECT_TRUE(form.RLock.Checked());

        form.CBHour.SetText("9");
        Save();
        EXPECT_EQ(test::ReadBytes(SettingsFile()), utf16(after, bigEndian) + "!");
    }
}

#ifndef _WIN32
TEST_F(SettingsTest, AFifoInPlaceOfTheFileReadsAsMissingAndRefusesTheSave) {
    std::filesystem::create_directory(SettingsFolder());
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    // Opening a FIFO can block until another process opens the other end, so without the limit a
    // wrong open would hang the test.
    test::ExpectEndsWithin(test::kHangLimitSeconds, [&]() -> std::string {
        form.CBHour.SetText("5");
        Load();
        if (form.CBHour.Text() != "0") return "the hour is not the default: " + form.CBHour.Text();
        try {
            Save();
        } catch (const EIniFileException& error) {
            return error.Message() == "Unable to write to " + SettingsFile() ? "" : error.Message();
        }
        return "the save did not fail";
    });
    EXPECT_TRUE(std::filesystem::is_fifo(SettingsFile()));
}
#endif

TEST_F(SettingsTest, AFolderThatCannotBeCreatedStopsTheSaveWithTheSystemsText) {
    // The application-data folder itself is missing: only the last level is made.
    folders.folders[os::kCsidlAppData] = temp.Path("Missing");
    try {
        Save();
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        // An EInOutError, not an EIniFileException: the save ends at the folder, before it comes
        // to the file.
        EXPECT_EQ(error.Message(), "Invalid filename");
    }
    EXPECT_FALSE(std::filesystem::exists(test::Utf8Path(temp.Path("Missing"))));
}

TEST_F(SettingsTest, AnotherExecutableNameUsesItsOwnFolderAndStartsFromTheDefaults) {
    Store("[set]\r\nHour=5\r\n");
    // Other.exe leads to AppData/Other/set.ini, so the Hour=5 stored under Dormivo must neither be
    // loaded nor overwritten.
    folders.executable = temp.Path("Tools") + os::kPathDelim + "Other.exe";
    Load();
    EXPECT_EQ(form.CBHour.Text(), "0");

    Save();
    EXPECT_EQ(test::ReadBytes(SettingsFile("Other")), kFirstSave);
    EXPECT_EQ(test::ReadBytes(SettingsFile()), "[set]\r\nHour=5\r\n");
}

}  // namespace
}  // namespace dormivo
