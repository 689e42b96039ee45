// A PowerSystem that performs nothing: each power request becomes one line
// on a stream (standard error in the program), with the local time, so the
// program can be tried without losing the session. Token and privilege calls
// always succeed and print nothing; they are not requests.
#pragma once

#include <iosfwd>

#include "platform/os/power_system.h"

namespace dormivo::os {

// The line that says, at start, that this run performs nothing.
void PrintDryRunNotice(std::ostream& out);

class DryRunPowerSystem : public PowerSystem {
public:
    explicit DryRunPowerSystem(std::ostream& out);

    bool IsDryRun() const override { return true; }

    Handle GetCurrentProcess() override;
    bool OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle& token) override;
    bool LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                              Luid& luid) override;
    bool AdjustTokenPrivileges(Handle token, bool disableAllPrivileges,
                               const TokenPrivileges& newState, std::uint32_t bufferLength,
                               TokenPrivileges* previousState,
                               std::uint32_t* returnLength) override;
    bool CloseHandle(Handle handle) override;

    bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
    std::uint32_t GetLastError() override;
    std::string FormatMessage(std::uint32_t code) override;

    void ShellExecute(Handle window, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory,
                      int showCommand) override;
    bool LockWorkStation() override;
    std::intptr_t SendMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;

private:
    void Print(const std::string& request);

    std::ostream& out_;
};

}  // namespace dormivo::os
