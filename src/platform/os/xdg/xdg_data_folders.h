// The program's folders under the XDG data directories, where shared files
// such as the language files are installed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dormivo::os {

// <dir>/<relative>/ for each of $XDG_DATA_DIRS (default /usr/local/share
// and /usr/share), least important first, then $XDG_DATA_HOME (default
// ~/.local/share): a file of a later folder overrides an earlier one's.
// Relative paths in the variables are ignored, as the XDG rules say.
std::vector<std::string> XdgDataFolders(const std::function<const char*(const char*)>& getEnv,
                                        const std::string& relative);

}  // namespace dormivo::os
