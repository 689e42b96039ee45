#include "platform/os/xdg/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
    ASSERT_TRUE(files.WriteFileAtomically(path, std::string("a\0b", 3)));
    std::string bytes;
    ASSERT_EQ(files.ReadFileBytes(path, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, std::string("a\0b", 3));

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

TEST_F(PosixFileSystemTest, FoldersAndFiles) {
    const std::string folder = temp.Path("Dormivo");
    EXPECT_EQ(files.MakeDirectory(folder + "/"), kErrorSuccess);
    EXPECT_TRUE(files.DirectoryExists(folder));
    EXPECT_FALSE(files.FileExists(folder));
    EXPECT_EQ(files.MakeDirectory(folder), kErrorAlreadyExists);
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
