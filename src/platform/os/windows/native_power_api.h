// The power calls on Windows: each method is the Windows API call of the
// same name (the wide-character form where there are two), with UTF-8 text
// on our side.
#pragma once

#include "platform/os/windows/power_api.h"

namespace dormivo::os {

class NativePowerApi : public PowerApi {
public:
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
    // The system's text for the code, as the system words it (line end and
    // full stop included); empty for an unknown code.
    std::string FormatMessage(std::uint32_t code) override;

    // From GetPwrCapabilities; true when they cannot be read, so that the
    // system itself decides.
    bool HibernationAvailable() override;
    // From GetPwrCapabilities and, without S3, the platform's modern standby
    // (CallNtPowerInformation); true when they cannot be read.
    bool SleepAvailable() override;
    bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) override;
    void ShellExecute(Handle window, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory,
                      int showCommand) override;
    bool LockWorkStation() override;
    std::intptr_t SendMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
};

}  // namespace dormivo::os
