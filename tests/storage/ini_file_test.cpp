/*
 * Checks how settings are read from and written to an INI file, and above all that a file which
 * could not be read is never replaced. Writes stay in memory, where reads see them at once, until
 * UpdateFile puts the whole text on disk. The fixture places a counting and refusing file system
 * over the real one, so tests can prove how often the disk was used; the tests of the size bound
 * and of a folder in the file's place use the real one directly.
 */
#include "storage/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "refusing_file_system.h"
#include "storage/native_file_system.h"
#include "temp_folder.h"

namespace dormivo {
namespace {

// A sign may stand before the hexadecimal prefix, and blanks are allowed in front but not behind.
// Hexadecimal may fill all 32 bits, so $FFFFFFFF is -1, whereas the decimal 2147483648 is out of
// range and gives the default.
TEST(IniFile, IntegersAreDecimalOrHexadecimalAndAnythingElseIsTheDefault) {
    // No case expects -7 as a parsed value, so a fallback cannot be mistaken for a result.
    constexpr std::int32_t kDefault = -7;
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"  5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", kDefault},
        {"-2147483649", kDefault},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x0", 0},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$100000000", kDefault},
        {"0x", kDefault},
        {"$", kDefault},
        {"", kDefault},
        {"true", kDefault},
        {"5 ", kDefault},
        {"1.0", kDefault},
        {"0x1G", kDefault},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StrToIntDef(text, kDefault), expected) << '"' << text << '"';
    }
}

// files keeps using disk and path comes from temp, so the fields must stay in this order.
class IniFileTest : public ::testing::Test {
protected:
    test::TempFolder temp{test::kAwkwardName};
    test::NativeFileSystem disk;
    test::RefusingFileSystem files{disk};
    std::string path = temp.Path("set.ini");
};

TEST_F(IniFileTest, OpeningTouchesNothingAndReadsOfAMissingFileGiveTheDefaults) {
    TTntIniFile ini(path, files);
    EXPECT_EQ(ini.ReadString("set", "Hour", "0"), "0");
    EXPECT_EQ(ini.ReadInteger("set", "Unit", 3), 3);
    EXPECT_TRUE(ini.ReadBool("set", "ShowHint", true));
    EXPECT_FALSE(std::filesystem::exists(test::Utf8Path(path)));
}

TEST_F(IniFileTest, WritesAreSeenAtOnceAndReachTheFileInOneReplace) {
    test::WriteBytes(path, "[set]\r\nHour=1\r\n");
    TTntIniFile ini(path, files);
    ini.WriteString("set", "Hour", "22");
    ini.WriteInteger("set", "Unit", -1);
    ini.WriteBool("set", "Lock", true);
    EXPECT_EQ(ini.ReadString("set", "Hour", ""), "22");
    EXPECT_EQ(ini.ReadInteger("set", "Unit", 0), -1);
    // The disk still holds the old text, although both reads above already returned the new
    // values.
    EXPECT_EQ(test::ReadBytes(path), "[set]\r\nHour=1\r\n");

    ini.UpdateFile();
    // Hour keeps its place with the new value, the new keys follow in the order they were written,
    // and true is stored as 1.
    EXPECT_EQ(test::ReadBytes(path), "[set]\r\nHour=22\r\nUnit=-1\r\nLock=1\r\n");
    // One read serves the lookups and the update alike. ReadBytes goes past this file system and
    // is not counted.
    EXPECT_EQ(files.reads, 1);
    EXPECT_EQ(files.writes, 1);
}

TEST_F(IniFileTest, AnUpdateWithoutWritesTouchesNothing) {
    TTntIniFile ini(path, files);
    ini.ReadString("set", "Hour", "0");
    ini.UpdateFile();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(files.writes, 0);
}

// The default D comes back although the file says keep=1. Writing now would put a file holding
// just [set] over the user's [other] section, so UpdateFile must throw instead.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplacedByWrites) {
    test::WriteBytes(path, "[other]\r\nkeep=1\r\n");
    files.unreadableFile = path;
    TTntIniFile ini(path, files);

    EXPECT_EQ(ini.ReadString("other", "keep", "D"), "D");
    ini.WriteString("set", "Hour", "1");
    try {
        ini.UpdateFile();
        FAIL() << "no error";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + path);
    }
    EXPECT_EQ(test::ReadBytes(path), "[other]\r\nkeep=1\r\n");
}

TEST_F(IniFileTest, AFileBeyondTheSizeBoundIsNotReadAndNeverOverwritten) {
    // Sparse: a huge file that costs no disk. Its keys come first, so a
    // reader that took it would find them.
    {
        std::ofstream out(test::Utf8Path(path), std::ios::binary);
        out << "[set]\r\nHour=7\r\n";
    }
    // Eight times 2^30 bytes is 8 GiB, far above the 4 MB bound that the message names.
    std::filesystem::resize_file(test::Utf8Path(path), std::uintmax_t{8} << 30);
    TTntIniFile ini(path, disk);

    // The answer is D and not 7, which shows that not even the beginning of the file was used.
    EXPECT_EQ(ini.ReadString("set", "Hour", "D"), "D");
    ini.WriteString("set", "Hour", "1");
    try {
        ini.UpdateFile();
        FAIL() << "no error";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + path +
                                       " (it is larger than 4 MB, so it was not read and is left "
                                       "as it is)");
    }
    // The unchanged size shows that the refused update neither replaced nor shortened the file.
    EXPECT_EQ(std::filesystem::file_size(test::Utf8Path(path)), std::uintmax_t{8} << 30);
}

TEST_F(IniFileTest, AFolderInPlaceOfTheFileReadsAsDefaultsAndRefusesWrites) {
    std::filesystem::create_directory(test::Utf8Path(path));
    TTntIniFile ini(path, disk);
    EXPECT_EQ(ini.ReadString("set", "Hour", "0"), "0");
    // The write itself succeeds in memory; the error appears only when UpdateFile tries to reach
    // the disk.
    ini.WriteString("set", "Hour", "1");
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_TRUE(std::filesystem::is_directory(test::Utf8Path(path)));
}

}  // namespace
}  // namespace dormivo
