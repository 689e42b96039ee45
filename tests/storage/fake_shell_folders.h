// Shell folders pointing wherever a test wants, with a made-up executable.
#pragma once

#include <map>
#include <string>

#include "platform/os/shell_folders.h"

namespace dormivo::test {

class FakeShellFolders : public os::ShellFolders {
public:
    std::map<int, std::string> folders;
    std::string executable;

    std::string GetSpecialFolderPath(int csidl) override {
        const auto found = folders.find(csidl);
        return found == folders.end() ? std::string() : found->second;
    }
    std::string ExecutablePath() override { return executable; }
};

}  // namespace dormivo::test
