/*
 * Splits the colon-separated list, drops entries that are not absolute, reverses the rest and
 * appends the user's own folder; an unset variable counts as an empty one, and the disk is never
 * consulted.
 */
#include "platform/os/xdg/xdg_data_folders.h"

#include <algorithm>

namespace dormivo::os {

namespace {

std::string Variable(const std::function<const char*(const char*)>& getEnv, const char* name) {
    const char* value = getEnv(name);
    return value ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::vector<std::string> XdgDataFolders(const std::function<const char*(const char*)>& getEnv,
                                        const std::string& relative) {
    std::string dirs = Variable(getEnv, "XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    std::vector<std::string> folders;
    // For "/a:/b", at runs 0, 3, 6 and the loop ends. Without the clamp to the size, npos + 1
    // would wrap to 0 and restart the scan.
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, colon - at);
        if (dir.starts_with('/')) folders.push_back(WithSlash(dir) + WithSlash(relative));
        at = colon + 1;
    }
    // Must precede adding the home folder, which has to stay last.
    std::reverse(folders.begin(), folders.end());
    std::string home = Variable(getEnv, "XDG_DATA_HOME");
    if (!home.starts_with('/')) {
        const std::string user = Variable(getEnv, "HOME");
        home = user.starts_with('/') ? WithSlash(user) + ".local/share" : std::string();
    }
    if (!home.empty()) folders.push_back(WithSlash(home) + WithSlash(relative));
    return folders;
}

}  // namespace dormivo::os
