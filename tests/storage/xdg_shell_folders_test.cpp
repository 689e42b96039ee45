/*
 * Checks the paths XdgShellFolders gives for folder ids and for the running program. The folder
 * cases pass in their own environment lookup, so they neither read nor change the real
 * environment, and their paths lie under a temporary folder because asking for one creates it.
 */
#include "platform/os/xdg/xdg_shell_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "storage/temp_folder.h"

namespace dormivo::os {
namespace {

struct FolderCase {
    std::map<std::string, std::string> environment;
    std::string appData;
};

// The four cases are an absolute XDG_CONFIG_HOME, an empty one, a relative one and none at all;
// the last three fall back to HOME. Trailing slashes are dropped: /x/cfg/ gives /x/cfg.
TEST(XdgShellFolders, ConfigFolderIsXdgConfigHomeElseDotConfigInHome) {
    const test::TempFolder temp;
    const std::string root = temp.Path();
    const FolderCase cases[] = {
        {{{"XDG_CONFIG_HOME", root + "/x/cfg/"}, {"HOME", root + "/home/u"}}, root + "/x/cfg"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", root + "/home/u/"}}, root + "/home/u/.config"},
        {{{"XDG_CONFIG_HOME", "relative/cfg"}, {"HOME", root + "/home/u"}},
         root + "/home/u/.config"},
        {{{"HOME", root + "/home/v"}}, root + "/home/v/.config"},
    };
    for (const FolderCase& c : cases) {
        // Like getenv, this returns null for an unset variable but "" for one set to nothing. The
        // pointer stays valid because the case outlives folders.
        XdgShellFolders folders([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folders.GetSpecialFolderPath(kCsidlAppData), c.appData);
        EXPECT_EQ(folders.GetSpecialFolderPath(kCsidlStartup), c.appData + "/autostart");
        EXPECT_EQ(folders.GetSpecialFolderPath(0x05), "") << "a folder we do not know";
        // A fresh account's configuration home is made, private to the user.
        EXPECT_TRUE(std::filesystem::is_directory(c.appData));
        EXPECT_EQ(std::filesystem::status(c.appData).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

TEST(XdgShellFolders, ExecutablePathIsTheRunningProgram) {
    XdgShellFolders folders;
    // /proc/self/exe is a symbolic link, so it is resolved before comparing.
    EXPECT_EQ(folders.ExecutablePath(), std::filesystem::canonical("/proc/self/exe").string());
}

}  // namespace
}  // namespace dormivo::os
