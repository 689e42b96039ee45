// Language files on a real disk: a folder that carries a language file's
// name is not taken for one.
#include <gtest/gtest.h>

#include <filesystem>

#include "lang/unicode_language.h"
#include "platform/gui/std_ctrls.h"
#include "storage/native_file_system.h"
#include "storage/temp_folder.h"
#include "support/fake_dialogs.h"

namespace dormivo {
namespace {

TEST(LanguageFolder, AFolderNamedLikeALanguageFileIsNotOne) {
    test::TempFolder folder{test::kAwkwardName};
    std::filesystem::create_directories(test::Utf8Path(folder.Path("English.ini")));
    std::filesystem::create_directories(test::Utf8Path(folder.Path("Language")));
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    app.SetCommandLine({folder.Path("dormivo")});
    gui::TForm Fmain{app, "Fmain"};
    gui::TButton BStart{Fmain, "BStart", &Fmain};
    test::NativeFileSystem files;

    EXPECT_EQ(ApplyLanguage(app, files, "English"), "");
    EXPECT_EQ(Fmain.Font(), gui::TFont{});

    test::WriteBytes(folder.Path("Language/English.ini"),
                     "\xEF\xBB\xBF[Language]\nFmain.BStart.Caption=Start\n");
    EXPECT_EQ(ApplyLanguage(app, files, "English"), "English");
    EXPECT_EQ(BStart.Caption(), "Start");
}

}  // namespace
}  // namespace dormivo
