// The special folders as the Windows shell gives them, and the running
// executable's path, in UTF-8.
#pragma once

#include "platform/os/shell_folders.h"

namespace dormivo::os {

class Win32ShellFolders : public ShellFolders {
public:
    std::string GetSpecialFolderPath(int csidl) override;
    std::string ExecutablePath() override;
};

}  // namespace dormivo::os
