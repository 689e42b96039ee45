/*
 * Checks how paths are taken apart and how the settings folder is found and created. The shell's
 * folders and the file system are fakes, so nothing on the disk is touched and each error code can
 * be produced at will. Expected paths are built with Join, which lets the same cases run with
 * either platform's separator.
 */
#include "storage/get_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_shell_folders.h"
#include "platform/rtl/exceptions.h"

namespace dormivo {
namespace {

// The path made of these parts joined by the platform's separator.
std::string Join(std::initializer_list<std::string> parts) {
    std::string path;
    for (const std::string& part : parts) {
        // Comparing addresses tells the first part from later ones, because path is still empty
        // after a leading "". So {"", "Tools"} gives a separator and then Tools, and an empty last
        // part gives a separator at the end.
        if (!path.empty() || &part != parts.begin()) path += os::kPathDelim;
        path += part;
    }
    return path;
}

// Only the last dot of the last part counts: a.b.exe gives a.b, the dot in dir.d is ignored, and
// .ini is all extension, which leaves an empty name.
TEST(GetPath, FileNameWithoutExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {Join({"", "Tools", "Dormivo.exe"}), "Dormivo"},
        {Join({"", "Tools", "a.b.exe"}), "a.b"},
        {Join({"", "Tools", "run"}), "run"},
        {Join({"", "Tools", ".ini"}), ""},
        {Join({"", "dir.d", "run"}), "run"},
        {"Dormivo.exe", "Dormivo"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ExtractFileNameNoExt(path), expected) << path;
    }
    EXPECT_EQ(ExtractFilePath(Join({"", "Tools", "Dormivo.exe"})), Join({"", "Tools", ""}));
    EXPECT_EQ(ExtractFileExt(Join({"", "dir.d", "Dormivo.lnk"})), ".lnk");
    EXPECT_EQ(ExtractFileExt(Join({"", "dir.d", "run"})), "");
#ifdef _WIN32
    // A drive's colon ends the folder part just as a separator does.
    EXPECT_EQ(ExtractFileNameNoExt("C:Dormivo.exe"), "Dormivo");
#endif
}

TEST(GetPath, FoldersEndInTheSeparatorEvenWhenTheShellHasNone) {
    test::FakeShellFolders folders;
    folders.folders[os::kCsidlAppData] = Join({"", "home", "config"});
    EXPECT_EQ(GetAppDataDir(folders), Join({"", "home", "config", ""}));
    // The fake knows no startup folder and answers with an empty text, yet the result is a lone
    // separator. A caller cannot detect a missing folder by testing for an empty result.
    EXPECT_EQ(GetStartupDir(folders), std::string(1, os::kPathDelim));
}

// No folder exists and creating one fails with a given code.
class FailingFolders : public os::FileSystem {
public:
    // Zero means the folder was made; another value is the system's error code.
    std::uint32_t error = 0;
    std::vector<std::string> made;
    bool DirectoryExists(const std::string&) override { return false; }
    std::uint32_t MakeDirectory(const std::string& path) override {
        made.push_back(path);
        return error;
    }
    bool FileExists(const std::string&) override { return false; }
    bool RemoveFile(const std::string&) override { return false; }
    os::ReadStatus ReadFileBytes(const std::string&, std::string&) override {
        return os::ReadStatus::NotFound;
    }
    bool WriteFileAtomically(const std::string&, std::string_view) override { return false; }
};

// The last level is named after the executable without its extension. Just one folder is
// requested, with its closing separator, and missing parents are not created one by one.
TEST(GetPath, SettingsFolderIsCreatedAtItsLastLevelOrRaisesTheSystemsText) {
    test::FakeShellFolders folders;
    folders.folders[os::kCsidlAppData] = Join({"", "cfg"});
    folders.executable = Join({"", "Tools", "Dormivo.exe"});
    FailingFolders files;
    const StorageLocation location{folders, files};

    EXPECT_EQ(GetAppSettingsDir(location), Join({"", "cfg", "Dormivo", ""}));
    EXPECT_EQ(files.made, std::vector<std::string>{Join({"", "cfg", "Dormivo", ""})});

    // Codes with a text of their own get it; another code, such as 183, falls back to "I/O error"
    // and the number.
    const std::pair<std::uint32_t, const char*> failures[] = {{2, "File not found"},
                                                              {3, "Invalid filename"},
                                                              {4, "Too many open files"},
                                                              {5, "File access denied"},
                                                              {183, "I/O error 183"}};
    for (const auto& [code, text] : failures) {
        files.error = code;
        try {
            GetAppSettingsDir(location);
            // ADD_FAILURE does not leave the test, so the remaining codes are still tried.
            ADD_FAILURE() << "no error for " << code;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Message(), text);
        }
    }
}

}  // namespace
}  // namespace dormivo
