// The special folders as the Windows shell gives them, and the running
// executable's path, in UTF-8.
#pragma once

#include "platform/os/shell_folders.h"

namespace dormivo::os {

class Win32ShellFolders : public ShellFolders {
public:
    // Takes the executable's path once, at start, as every platform does.
    Win32ShellFolders();

    std::string GetSpecialFolderPath(int csidl) override;
    std::string ExecutablePath() override { return executablePath_; }

private:
    std::string executablePath_;
};

}  // namespace dormivo::os
