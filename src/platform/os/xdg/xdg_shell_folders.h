// The special folders on Linux: the application-data folder is the XDG
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) and the Startup
// folder is its autostart sub-folder, where desktop sessions look for
// programs to start at log-on.
#pragma once

#include <functional>

#include "platform/os/shell_folders.h"

namespace dormivo::os {

class XdgShellFolders : public ShellFolders {
public:
    // Reads an environment variable; null when unset.
    using GetEnv = std::function<const char*(const char* name)>;

    // The executable's path is taken here, once: when a package upgrade
    // replaces the file while the program runs, the system reports the old
    // path with " (deleted)" after it, which must not name our folders.
    XdgShellFolders();
    explicit XdgShellFolders(GetEnv getEnv);

    std::string GetSpecialFolderPath(int csidl) override;
    std::string ExecutablePath() override;

private:
    std::string ConfigHome() const;
    std::string HomeFolder() const;

    GetEnv getEnv_;
    std::string executablePath_;
};

}  // namespace dormivo::os
