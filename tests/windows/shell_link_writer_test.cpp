// Shell links written and read back through the shell's link object, in a
// temporary folder.
#include "platform/os/windows/shell_link_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/windows/win32_shell_folders.h"
#include "platform/rtl/exceptions.h"
#include "storage/get_path.h"
#include "storage/startup_shortcut.h"
#include "storage/temp_folder.h"

namespace dormivo {
namespace {

class ShellLinkWriterTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    os::ShellLinkWriter writer;
    // A target that exists: this test program.
    const std::string target = os::Win32ShellFolders().ExecutablePath();
};

TEST_F(ShellLinkWriterTest, ALinkKeepsTargetArgumentsFolderAndDescription) {
    const std::string linkFile = temp.Path("Dormivo.lnk");
    CreateShortcut(target, " -s", linkFile, "Dormivo2009", writer);

    const auto link = writer.Load(linkFile);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->Path, target);
    EXPECT_EQ(link->Arguments, " -s");  // the leading blank stays
    EXPECT_EQ(link->WorkingDirectory, ExtractFilePath(target));
    EXPECT_EQ(link->WorkingDirectory.back(), '\\');
    EXPECT_EQ(link->Description, "Dormivo2009");
}

TEST_F(ShellLinkWriterTest, SavingAgainReplacesTheLink) {
    const std::string linkFile = temp.Path("Dormivo.lnk");
    CreateShortcut(target, " -s", linkFile, "Dormivo2009", writer);
    CreateShortcut(target, "", linkFile, "定时关机", writer);

    const auto link = writer.Load(linkFile);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->Arguments, "");
    EXPECT_EQ(link->Description, "定时关机");
}

TEST_F(ShellLinkWriterTest, OnlyLnkFilesAreWrittenInAnyLetterCase) {
    try {
        CreateShortcut(target, " -s", temp.Path("Dormivo.txt"), "Dormivo2009", writer);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "File Ext Must Be: ′′LNK′′!");
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path("Dormivo.txt")));

    CreateShortcut(target, " -s", temp.Path("Dormivo.LNK"), "Dormivo2009", writer);
    EXPECT_TRUE(writer.Load(temp.Path("Dormivo.LNK")).has_value());
}

// A save that fails says why, in the system's words; loading what is no
// link is only nothing.
TEST_F(ShellLinkWriterTest, AFailedSaveSaysWhyAndFailedLoadsAreNoErrors) {
    const auto failure = writer.Save({target, " -s", ExtractFilePath(target), "Dormivo2009"},
                                     temp.Path("missing\\Dormivo.lnk"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 3u);  // the path was not found, unwrapped from its HRESULT
    EXPECT_FALSE(failure->text.empty());
    EXPECT_FALSE(writer.Load(temp.Path("none.lnk")).has_value());
    test::WriteBytes(temp.Path("text.lnk"), "not a shell link");
    EXPECT_FALSE(writer.Load(temp.Path("text.lnk")).has_value());
}

}  // namespace
}  // namespace dormivo
