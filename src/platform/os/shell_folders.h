// The shell's special folders and the running executable's path, behind an
// interface so that tests can point them at temporary folders. The Linux
// back end maps the folders onto the XDG base directories; the Windows one
// asks the shell.
#pragma once

#include <string>

namespace dormivo::os {

// Folder numbers, with the values the Windows shell uses.
inline constexpr int kCsidlStartup = 0x07;
inline constexpr int kCsidlAppData = 0x1A;

class ShellFolders {
public:
    virtual ~ShellFolders() = default;

    // The folder's path without a trailing separator; an empty text when the
    // folder cannot be resolved. Nothing is cached: every call asks again.
    virtual std::string GetSpecialFolderPath(int csidl) = 0;
    // The full path of the running executable.
    virtual std::string ExecutablePath() = 0;
};

}  // namespace dormivo::os
