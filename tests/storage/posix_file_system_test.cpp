/*
 * Runs the POSIX file system against real files, links, folders and a FIFO. The fixture gives each
 * test a new temporary folder and the path of a set.ini in it that does not exist yet, so a test
 * first makes what it needs there. An atomic write goes by way of a temporary in the target's
 * folder; Others lists that folder to show whether one was left behind.
 */
#include "platform/os/xdg/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "ends_within.h"
#include "platform/os/temporary_names.h"
#include "temp_folder.h"

namespace dormivo::os {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    PosixFileSystem files;
    std::string path = temp.Path("set.ini");

    // What is in the folder besides the given file (leftover temporaries).
    std::vector<std::string> Others(const std::string& folder, const std::string& except) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != except) names.push_back(entry.path().filename());
        }
        return names;
    }
};

TEST_F(PosixFileSystemTest, AtomicWriteCreatesOrReplacesKeepingModeAndLeavesNoTemporary) {
    // The explicit length 3 keeps the NUL; built from the literal alone, the string would end
    // after the a.
    ASSERT_TRUE(files.WriteFileAtomically(path, std::string("a\0b", 3)));
    std::string bytes;
    ASSERT_EQ(files.ReadFileBytes(path, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, std::string("a\0b", 3));

    // The new bytes arrive in another file renamed over this one, so mode 0640 survives only if
    // the write carries it over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(files.WriteFileAtomically(path, "new"));
    EXPECT_EQ(test::ReadBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(Others(temp.Path(), "set.ini").empty());
}

TEST_F(PosixFileSystemTest, AtomicWriteGoesThroughASymbolicLink) {
    test::WriteBytes(temp.Path("real.ini"), "old");
    fs::create_symlink(temp.Path("real.ini"), path);
    // A rename onto the link's own name would turn it into a plain file and leave real.ini with
    // the old text.
    ASSERT_TRUE(files.WriteFileAtomically(path, "new"));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(test::ReadBytes(temp.Path("real.ini")), "new");
}

TEST_F(PosixFileSystemTest, AtomicWriteRefusesWhatCouldNotBeWrittenInPlace) {
    fs::create_directory(path);
    EXPECT_FALSE(files.WriteFileAtomically(path, "x"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(files.WriteFileAtomically(temp.Path("missing/set.ini"), "x"));
}

TEST_F(PosixFileSystemTest, AtomicWriteRefusesAReadOnlyFileAsAnInPlaceWriteWould) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the super-user";
    const std::string readOnly = temp.Path("ro.ini");
    test::WriteBytes(readOnly, "old");
    fs::permissions(readOnly, fs::perms::owner_read);
    // A rename needs write permission on the folder, not on the file, so the write has to check
    // the file itself.
    EXPECT_FALSE(files.WriteFileAtomically(readOnly, "new"));
    EXPECT_EQ(test::ReadBytes(readOnly), "old");
}

TEST_F(PosixFileSystemTest, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    std::string bytes = "stale";
    EXPECT_EQ(files.ReadFileBytes(path, bytes), ReadStatus::NotFound);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(files.ReadFileBytes(temp.Path("missing/set.ini"), bytes), ReadStatus::NotFound);
    EXPECT_EQ(files.ReadFileBytes(temp.Path(), bytes), ReadStatus::Failed);
}

TEST_F(PosixFileSystemTest, AFifoIsNeitherReadNorWrittenAndNothingBlocks) {
    // Opening a FIFO with no process at the other end can block for ever, hence the time limit
    // around the calls.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    test::ExpectEndsWithin(test::kHangLimitSeconds, [&]() -> std::string {
        std::string bytes;
        if (files.FileExists(path)) return "a FIFO counts as a file";
        if (files.ReadFileBytes(path, bytes) != ReadStatus::Failed) return "a FIFO was read";
        if (files.WriteFileAtomically(path, "x")) return "a FIFO was replaced";
        return "";
    });
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_TRUE(Others(temp.Path(), "set.ini").empty());
}

TEST_F(PosixFileSystemTest, AWriteRemovesItsOwnLeftoverTemporariesOnly) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    const auto make = [&](const std::string& name, bool stale) {
        test::WriteBytes(temp.Path(name), "left");
        if (stale) fs::last_write_time(temp.Path(name), old);
    };
    // A child that has ended and been reaped: its id names no process.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the buffered output that the child has copied from the
    // test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is reaped, an ended child keeps its id as a zombie and would still look alive.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // The second argument is the writer's process id. A temporary goes when it is old or when its
    // writer has ended: killed is two minutes old, killedJustNow is fresh but its child is gone,
    // running is fresh with a live writer and stays.
    const std::string killed = TemporaryName("set.ini", 4321, 99, 0);
    const std::string killedJustNow = TemporaryName("set.ini", child, 99, 0);
    const std::string running = TemporaryName("set.ini", ::getpid(), 99, 1);
    const std::string runningLongAgo = TemporaryName("set.ini", ::getpid(), 99, 2);
    make(killed, true);
    make(killedJustNow, false);
    make(running, false);        // its writer may be writing it right now
    make(runningLongAgo, true);  // or the id has been reused since
    make(TemporaryName("other.ini", 4321, 99, 0), true);
    make(".set.ini.tmp-mine", true);
    make(".set.ini.tmp-1-2-3.bak", true);
    fs::create_directory(temp.Path(TemporaryName("set.ini", 1, 2, 3)));
    // Aged like the others, so that being a folder is what spares it.
    fs::last_write_time(temp.Path(TemporaryName("set.ini", 1, 2, 3)), old);

    ASSERT_TRUE(files.WriteFileAtomically(path, "new"));
    for (const std::string& removed : {killed, killedJustNow, runningLongAgo}) {
        EXPECT_FALSE(fs::exists(temp.Path(removed))) << removed;
    }
    std::vector<std::string> left = Others(temp.Path(), "set.ini");
    std::sort(left.begin(), left.end());
    // The order holds for any process id: '-' sorts before the digits and the digits before m, so
    // running, with 99 as its second number, comes after 1-2-3.bak and before mine.
    EXPECT_EQ(left,
              (std::vector<std::string>{".other.ini.tmp-4321-99-0", ".set.ini.tmp-1-2-3",
                                        ".set.ini.tmp-1-2-3.bak", running, ".set.ini.tmp-mine"}));
}

TEST_F(PosixFileSystemTest, FoldersAndFiles) {
    const std::string folder = temp.Path("Dormivo");
    EXPECT_EQ(files.MakeDirectory(folder + "/"), kErrorSuccess);
    EXPECT_TRUE(files.DirectoryExists(folder));
    EXPECT_FALSE(files.FileExists(folder));
    EXPECT_EQ(files.MakeDirectory(folder), kErrorAlreadyExists);
    // Just the last level is made; with no folder a there is no place for b.
    EXPECT_EQ(files.MakeDirectory(temp.Path("a/b")), kErrorPathNotFound);

    test::WriteBytes(path, "x");
    EXPECT_TRUE(files.FileExists(path));
    EXPECT_FALSE(files.DirectoryExists(path));
    EXPECT_TRUE(files.RemoveFile(path));
    EXPECT_FALSE(files.FileExists(path));
    EXPECT_FALSE(files.RemoveFile(path));
    EXPECT_FALSE(files.RemoveFile(folder));
}

}  // namespace
}  // namespace dormivo::os
