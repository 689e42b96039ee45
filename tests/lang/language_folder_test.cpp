// Language files on a real disk: a folder or a FIFO that carries a language
// file's name is not taken for one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "lang/language_file.h"
#include "lang/unicode_language.h"
#include "platform/gui/std_ctrls.h"
#include "platform/os/xdg/posix_file_system.h"
#include "storage/ends_within.h"
#include "storage/temp_folder.h"
#include "support/fake_dialogs.h"

namespace dormivo {
namespace {

// A folder called English.ini sits where the lookup begins. It must neither be applied nor stop
// the search from going on to the Language folder, where a real file is added halfway through.
TEST(LanguageFolder, AFolderNamedLikeALanguageFileIsNotOne) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path("English.ini"));
    std::filesystem::create_directories(folder.Path("Language"));
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    app.SetCommandLine({folder.Path("dormivo")});
    gui::TForm Fmain{app, "Fmain"};
    gui::TButton BStart{Fmain, "BStart", &Fmain};
    os::PosixFileSystem files;

    EXPECT_EQ(ApplyLanguage(app, files, "English"), "");
    // An untouched font shows that nothing was applied, not even the font that comes with a
    // language.
    EXPECT_EQ(Fmain.Font(), gui::TFont{});

    // The byte-order mark stands right before the section header and must not hide it, and the
    // lines end in a bare line feed.
    test::WriteBytes(folder.Path("Language/English.ini"),
                     "\xEF\xBB\xBF[Language]\nFmain.BStart.Caption=Start\n");
    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");
    EXPECT_EQ(BStart.Caption(), "Start");
}

// Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does here,
// so a plain open would hang the test.
TEST(LanguageFolder, AFifoNamedLikeALanguageFileIsNoneAndDoesNotBlock) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path("Language"));
    // Both places searched get a FIFO, so there is no regular file to fall back on.
    ASSERT_EQ(::mkfifo(folder.Path("English.ini").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.Path("Language/English.ini").c_str(), 0600), 0);
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    app.SetCommandLine({folder.Path("dormivo")});
    gui::TForm Fmain{app, "Fmain"};
    os::PosixFileSystem files;

    // The work runs under a time limit so that a hang becomes a failure. The returned text says
    // what went wrong, and the empty value of a missing key at the end means success.
    test::ExpectEndsWithin(test::kHangLimitSeconds, [&]() -> std::string {
        if (ApplyLanguage(app, files, "English") != "")
            return "a FIFO was taken for a language file";
        // Handed the path directly, this must also come back without waiting for a writer.
        TranslateForm(Fmain, folder.Path("English.ini"), files);
        // Read directly, past the existence check, it has no keys.
        const LanguageFile file(folder.Path("English.ini"), files);
        return file.ReadString("Fmain.Caption");
    });
}

}  // namespace
}  // namespace dormivo
