// The language folders under the XDG data directories: least important
// first, the user's own last, defaults when unset, relative paths ignored.
#include "platform/os/xdg/xdg_data_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace dormivo::os {
namespace {

// Stands in for the process environment with a map, so the real variables of the machine cannot
// affect the result. A name missing from the map reads as null, the way getenv reports an unset
// variable.
std::vector<std::string> FoldersOf(const std::map<std::string, std::string>& environment) {
    return XdgDataFolders(
        [&](const char* name) -> const char* {
            const auto found = environment.find(name);
            // The pointer leads into the map's own string, which stays alive until the call that
            // was given the map has returned.
            return found == environment.end() ? nullptr : found->second.c_str();
        },
        "dormivo/language");
}

TEST(XdgDataFolders, SystemFoldersLeastImportantFirstThenTheUsersOwn) {
    EXPECT_EQ(FoldersOf({{"HOME", "/home/ann"}}),
              (std::vector<std::string>{"/usr/share/dormivo/language/",
                                        "/usr/local/share/dormivo/language/",
                                        "/home/ann/.local/share/dormivo/language/"}));
    // The first directory listed counts most, so /a comes after /b. The slash already ending "/b/"
    // is not doubled, and HOME goes unused because XDG_DATA_HOME is absolute.
    EXPECT_EQ(FoldersOf({{"XDG_DATA_DIRS", "/a:relative:/b/"},
                         {"XDG_DATA_HOME", "/data"},
                         {"HOME", "/home/ann"}}),
              (std::vector<std::string>{"/b/dormivo/language/", "/a/dormivo/language/",
                                        "/data/dormivo/language/"}));
    // With no HOME to fall back on, no user folder is added.
    EXPECT_EQ(FoldersOf({{"XDG_DATA_DIRS", "/a"}, {"XDG_DATA_HOME", "relative"}}),
              (std::vector<std::string>{"/a/dormivo/language/"}));
}

}  // namespace
}  // namespace dormivo::os
