// The Windows API calls behind the power actions, one virtual per call, so
// the order in which Win32PowerSystem makes them can be checked without
// acting. The records are laid out as the system's.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::os {

using Handle = std::uintptr_t;

struct Luid {
    std::uint32_t LowPart = 0;
    std::int32_t HighPart = 0;
};

struct LuidAndAttributes {
    os::Luid Luid;
    std::uint32_t Attributes = 0;
};

// The one-entry privilege record; 16 bytes, as the token call expects.
struct TokenPrivileges {
    std::uint32_t PrivilegeCount = 0;
    LuidAndAttributes Privileges[1];
};
static_assert(sizeof(TokenPrivileges) == 16);

inline constexpr std::uint32_t kTokenAdjustPrivileges = 0x20;
inline constexpr std::uint32_t kTokenQuery = 0x08;
inline constexpr std::uint32_t kSePrivilegeEnabled = 2;
inline constexpr const char* kSeShutdownName = "SeShutdownPrivilege";

inline constexpr std::uint32_t kEwxLogoff = 0;
inline constexpr std::uint32_t kEwxShutdown = 1;
inline constexpr std::uint32_t kEwxReboot = 2;
inline constexpr std::uint32_t kEwxForce = 4;
inline constexpr std::uint32_t kEwxPoweroff = 8;

inline constexpr std::uint32_t kWmSysCommand = 0x0112;
inline constexpr std::uintptr_t kScMonitorPower = 0xF170;
inline constexpr std::intptr_t kMonitorPowerOff = 2;
inline constexpr int kSwShowNormal = 1;

class PowerApi {
public:
    virtual ~PowerApi() = default;

    virtual Handle GetCurrentProcess() = 0;
    virtual bool OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle& token) = 0;
    // An empty system name means the local machine.
    virtual bool LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                                      Luid& luid) = 0;
    virtual bool AdjustTokenPrivileges(Handle token, bool disableAllPrivileges,
                                       const TokenPrivileges& newState, std::uint32_t bufferLength,
                                       TokenPrivileges* previousState,
                                       std::uint32_t* returnLength) = 0;
    virtual bool CloseHandle(Handle handle) = 0;

    virtual bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) = 0;
    // The calling thread's last error code and the system's text for a code.
    virtual std::uint32_t GetLastError() = 0;
    virtual std::string FormatMessage(std::uint32_t code) = 0;

    // The system's power capabilities say hibernation can be used now: the
    // machine has the sleep state and the hibernation file is there.
    virtual bool HibernationAvailable() = 0;
    // The system's power capabilities say the machine can sleep: it has the
    // S3 state or, where it has not, modern standby.
    virtual bool SleepAvailable() = 0;
    // powrprof's call of that name; false when the system refused.
    virtual bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) = 0;
    // An empty directory means none.
    virtual void ShellExecute(Handle window, const std::string& operation, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCommand) = 0;
    virtual bool LockWorkStation() = 0;
    virtual std::intptr_t SendMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
};

}  // namespace dormivo::os
