// Windows power calls that perform nothing, each recorded as one line of
// text, in order; each call's outcome can be set beforehand.
#pragma once

#include <string>
#include <vector>

#include "platform/os/windows/power_api.h"

namespace dormivo::test {

// Lets the Windows power back end run against chosen outcomes: a test sets the fields, acts, then
// compares the recorded lines. GetCurrentProcess and GetLastError answer inline and leave no line
// in calls, so an expected sequence must not list them. A test clears calls or assigns a fresh
// object when lines of an earlier action must not count.
class RecordingPowerApi : public os::PowerApi {
public:
    // Outcomes of the calls; all succeed by default.
    bool openTokenSucceeds = true;
    bool lookupSucceeds = true;
    bool adjustSucceeds = true;
    bool exitWindowsSucceeds = true;
    bool hibernationAvailable = true;
    bool sleepAvailable = true;
    bool suspendSucceeds = true;
    // One value for whichever call was refused, so a test sets it together with the failing flag;
    // 0 plays a refusal that left no error code.
    std::uint32_t lastError = 0;
    std::string systemText = "Access is denied.\r\n";

    std::vector<std::string> calls;
    // The privilege records handed to AdjustTokenPrivileges, in order.
    std::vector<os::TokenPrivileges> adjustedStates;
    // Kept beside the text because the recorded AdjustTokenPrivileges line leaves the length out.
    std::vector<std::uint32_t> adjustBufferLengths;

    static constexpr os::Handle kProcess = 0xFFFF;
    // Shows up as 0x44 in the recorded lines and differs from kProcess, so a test can see that the
    // handle closed is the token that was opened.
    static constexpr os::Handle kToken = 0x44;

    os::Handle GetCurrentProcess() override { return kProcess; }
    bool OpenProcessToken(os::Handle process, std::uint32_t access, os::Handle& token) override;
    bool LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                              os::Luid& luid) override;
    bool AdjustTokenPrivileges(os::Handle token, bool disableAll, const os::TokenPrivileges& state,
                               std::uint32_t bufferLength, os::TokenPrivileges* previous,
                               std::uint32_t* returnLength) override;
    bool CloseHandle(os::Handle handle) override;
    bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
    std::uint32_t GetLastError() override { return lastError; }
    std::string FormatMessage(std::uint32_t code) override;
    bool HibernationAvailable() override;
    bool SleepAvailable() override;
    bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) override;
    void ShellExecute(os::Handle window, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory,
                      int showCommand) override;
    bool LockWorkStation() override;
    std::intptr_t SendMessage(os::Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
};

}  // namespace dormivo::test
