// The Windows file operations on real files in a temporary folder.
#include "platform/os/windows/win32_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/os/temporary_names.h"
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"
#include "storage/temp_folder.h"

namespace dormivo {
namespace {

namespace fs = std::filesystem;

// Runs the file operations on real files and checks the result on disk, both the bytes and which
// entries the folder holds afterwards. Each test has its own temporary folder, so the listings can
// be compared exactly. Utf8Path goes through u8string because on Windows a path made from a plain
// std::string is read in the narrow code page, which would garble names outside it. Some tests
// hold the target open without sharing, from the same process, to play another program in the way
// of a write.
fs::path Utf8Path(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

class Win32FileSystemTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    os::Win32FileSystem files;

    // Every entry of the temporary folder, to see that no temporary file of
    // a write stays behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        // The iteration order is unspecified, so a test that expects several names has to sort
        // them. string() converts to the narrow code page, so the names compared through here are
        // best kept to ASCII.
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(Win32FileSystemTest, WriteCreatesAndReplacesWithExactlyTheBytes) {
    const std::string file = temp.Path("set.ini");
    ASSERT_TRUE(files.WriteFileAtomically(file, "[set]\r\nHour=22\r\n"));
    // The length is given because the literal alone would end at the zero byte: a, NUL, b, CR and
    // LF make 5. Being shorter than the 16 bytes written before, it also shows that no old tail
    // remains.
    ASSERT_TRUE(files.WriteFileAtomically(file, std::string("a\0b\r\n", 5)));

    std::string bytes;
    EXPECT_EQ(files.ReadFileBytes(file, bytes), os::ReadStatus::Ok);
    EXPECT_EQ(bytes, std::string("a\0b\r\n", 5));
    EXPECT_EQ(Entries(), std::vector<std::string>{"set.ini"});
}

TEST_F(Win32FileSystemTest, AReadOnlyFileIsLeftAsItWas) {
    const std::string file = temp.Path("set.ini");
    test::WriteBytes(file, "old");
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);  // read-only

    EXPECT_FALSE(files.WriteFileAtomically(file, "new"));
    EXPECT_EQ(test::ReadBytes(file), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"set.ini"});
    // Makes the file deletable again; DeleteFile refuses read-only files.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Win32FileSystemTest, WriteFailsForAFolderOrAMissingFolder) {
    fs::create_directory(temp.Path("folder"));
    EXPECT_FALSE(files.WriteFileAtomically(temp.Path("folder"), "x"));
    EXPECT_TRUE(files.DirectoryExists(temp.Path("folder")));
    EXPECT_FALSE(files.WriteFileAtomically(temp.Path("missing\\set.ini"), "x"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
}

TEST_F(Win32FileSystemTest, ReadTellsMissingFromUnreadable) {
    fs::create_directory(temp.Path("folder"));
    // Old content shows that a read that finds nothing empties the caller's string.
    std::string bytes = "stale";
    EXPECT_EQ(files.ReadFileBytes(temp.Path("none.ini"), bytes), os::ReadStatus::NotFound);
    EXPECT_EQ(bytes, "");
    // A missing parent folder counts as NotFound too; only something that exists but cannot be
    // read as a file gives Failed.
    EXPECT_EQ(files.ReadFileBytes(temp.Path("missing\\set.ini"), bytes), os::ReadStatus::NotFound);
    EXPECT_EQ(files.ReadFileBytes(temp.Path("folder"), bytes), os::ReadStatus::Failed);
}

TEST_F(Win32FileSystemTest, MakeDirectoryGivesTheSystemErrorCode) {
    EXPECT_EQ(files.MakeDirectory(temp.Path("Dormivo")), os::kErrorSuccess);
    EXPECT_TRUE(files.DirectoryExists(temp.Path("Dormivo")));
    EXPECT_FALSE(files.FileExists(temp.Path("Dormivo")));
    // An existing folder is reported by its own code, so a caller content with that must accept
    // both codes.
    EXPECT_EQ(files.MakeDirectory(temp.Path("Dormivo")), os::kErrorAlreadyExists);
    // Only the last level is made; missing parents are not.
    EXPECT_EQ(files.MakeDirectory(temp.Path("missing\\Dormivo")), os::kErrorPathNotFound);
}

// Opened without any sharing, as a virus scanner or a backup program may
// hold it for a moment.
HANDLE HoldExclusively(const std::string& file) {
    // Share mode 0 makes other opens of the file fail, including the access a replace needs, until
    // the caller closes the handle. A failed open gives INVALID_HANDLE_VALUE, not null.
    return CreateFileW(WideFromUtf8(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(Win32FileSystemTest, AReplaceWaitsForAFileHeldForAMoment) {
    const std::string file = temp.Path("set.ini");
    test::WriteBytes(file, "old");
    const HANDLE held = HoldExclusively(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Lets go after 300 ms while the write below is already under way, so a write that gave up at
    // its first refusal would fail here.
    std::thread release([held] {
        Sleep(300);
        CloseHandle(held);
    });
    const bool written = files.WriteFileAtomically(file, "new");
    // Joined before the checks: destroying a thread that is still joinable ends the process.
    release.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(test::ReadBytes(file), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"set.ini"});
}

TEST_F(Win32FileSystemTest, AFileHeldLongerIsNotReplacedAndKeepsItsBytes) {
    const std::string file = temp.Path("set.ini");
    test::WriteBytes(file, "old");
    const HANDLE held = HoldExclusively(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files.WriteFileAtomically(file, "new"));
    // Nobody lets go during the write, so it has to give up by itself. The handle is closed before
    // the bytes are read back, since it would keep that read out as well.
    CloseHandle(held);
    EXPECT_EQ(test::ReadBytes(file), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"set.ini"});
}

TEST_F(Win32FileSystemTest, AWriteRemovesItsOwnLeftoverTemporariesOnly) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    const std::string killed = os::TemporaryName("set.ini", 4321, 99, 0);
    // No process has an id this large: its writer has gone.
    const std::string killedJustNow = os::TemporaryName("set.ini", 4000000000u, 99, 0);
    // This process runs: its write may be under way.
    const std::string running = os::TemporaryName("set.ini", GetCurrentProcessId(), 99, 0);
    for (const std::string& name :
         {killed, killedJustNow, running, os::TemporaryName("other.ini", 1, 2, 3),
          std::string(".set.ini.tmp-mine")}) {
        test::WriteBytes(temp.Path(name), "left");
        // These two keep their fresh time, so killedJustNow can go only because its process is
        // gone, while running stays because its process is alive.
        if (name != running && name != killedJustNow) {
            fs::last_write_time(Utf8Path(temp.Path(name)), old);
        }
    }
    ASSERT_TRUE(files.WriteFileAtomically(temp.Path("set.ini"), "new"));
    std::vector<std::string> left = Entries();
    std::sort(left.begin(), left.end());
    // Gone are killed, by its age, and killedJustNow. Age alone does not condemn a file: the
    // other.ini temporary belongs to another target, and the one ending in "mine" lacks the
    // numbers of a generated name. Digits sort before letters, so this order holds for any process
    // id.
    EXPECT_EQ(left, (std::vector<std::string>{".other.ini.tmp-1-2-3", running, ".set.ini.tmp-mine",
                                              "set.ini"}));
}

TEST_F(Win32FileSystemTest, NamesOutsideTheAnsiCodePageWork) {
    const std::string folder = temp.Path("定时关机");
    const std::string file = folder + "\\设置.ini";
    ASSERT_EQ(files.MakeDirectory(folder), os::kErrorSuccess);
    ASSERT_TRUE(files.WriteFileAtomically(file, "x"));
    EXPECT_TRUE(files.FileExists(file));
    // Asked of the standard library as well, since a name garbled alike in writing and in looking
    // up would still pass the line above.
    EXPECT_TRUE(fs::exists(Utf8Path(file)));
    EXPECT_TRUE(files.RemoveFile(file));
    EXPECT_FALSE(files.FileExists(file));
    EXPECT_FALSE(files.RemoveFile(file));
}

}  // namespace
}  // namespace dormivo
