#include "platform/os/xdg/xdg_shell_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace dormivo::os {
namespace {

struct FolderCase {
    std::map<std::string, std::string> environment;
    std::string appData;
};

TEST(XdgShellFolders, ConfigFolderIsXdgConfigHomeElseDotConfigInHome) {
    const FolderCase cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/cfg/"}, {"HOME", "/home/u"}}, "/x/cfg"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u/"}}, "/home/u/.config"},
        {{{"XDG_CONFIG_HOME", "relative/cfg"}, {"HOME", "/home/u"}}, "/home/u/.config"},
        {{{"HOME", "/home/u"}}, "/home/u/.config"},
    };
    for (const FolderCase& c : cases) {
        XdgShellFolders folders([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folders.GetSpecialFolderPath(kCsidlAppData), c.appData);
        EXPECT_EQ(folders.GetSpecialFolderPath(kCsidlStartup), c.appData + "/autostart");
        EXPECT_EQ(folders.GetSpecialFolderPath(0x05), "") << "a folder we do not know";
    }
}

TEST(XdgShellFolders, ExecutablePathIsTheRunningProgram) {
    XdgShellFolders folders;
    EXPECT_EQ(folders.ExecutablePath(), std::filesystem::canonical("/proc/self/exe").string());
}

}  // namespace
}  // namespace dormivo::os
