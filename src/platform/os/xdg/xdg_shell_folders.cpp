#include "platform/os/xdg/xdg_shell_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace dormivo::os {

namespace {

std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// The configuration home always exists for the program, as the roaming
// application-data folder does elsewhere: a fresh account may not have it
// yet, and the base-directory rules say to create it, private to the user.
void EnsureFolder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        ::mkdir(prefix.c_str(), 0700);  // an existing folder is fine
        if (slash == std::string::npos) break;
    }
}

std::string RunningExecutable() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// The XDG rules ignore a relative path in these variables.
bool IsUsable(const char* value) { return value && value[0] == '/'; }

}  // namespace

XdgShellFolders::XdgShellFolders()
    : XdgShellFolders([](const char* name) { return std::getenv(name); }) {}

XdgShellFolders::XdgShellFolders(GetEnv getEnv)
    : getEnv_(std::move(getEnv)), executablePath_(RunningExecutable()) {}

std::string XdgShellFolders::HomeFolder() const {
    if (const char* home = getEnv_("HOME"); IsUsable(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsUsable(found->pw_dir)) {
        return found->pw_dir;
    }
    return std::string();
}

std::string XdgShellFolders::ConfigHome() const {
    if (const char* config = getEnv_("XDG_CONFIG_HOME"); IsUsable(config)) {
        return WithoutTrailingSlashes(config);
    }
    const std::string home = HomeFolder();
    if (home.empty()) return std::string();
    return WithoutTrailingSlashes(home) + "/.config";
}

std::string XdgShellFolders::GetSpecialFolderPath(int csidl) {
    if (csidl == kCsidlAppData) {
        const std::string config = ConfigHome();
        if (!config.empty()) EnsureFolder(config);
        return config;
    }
    if (csidl == kCsidlStartup) {
        const std::string config = ConfigHome();
        return config.empty() ? std::string() : config + "/autostart";
    }
    return std::string();
}

std::string XdgShellFolders::ExecutablePath() { return executablePath_; }

}  // namespace dormivo::os
