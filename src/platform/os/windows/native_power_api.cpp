/*
 * Passes each power request on to Windows, converting at the boundary: integer handles to
 * pointers, UTF-8 to UTF-16, and the program's records to the system's and back. The class holds
 * no state of its own, so tokens stay with the caller, which opens, uses and closes them through
 * separate calls. Failures come back as plain results, and the reason has to be fetched from the
 * thread's last error before another call replaces it.
 */
#include "platform/os/windows/native_power_api.h"

#include <algorithm>
#include <cstddef>

#include "platform/os/windows/system_message.h"
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

namespace {

// Our privilege record is laid out as the system's, so it can be handed over
// unchanged.
static_assert(sizeof(TokenPrivileges) == sizeof(TOKEN_PRIVILEGES));
// Equal sizes alone would not show a shifted or swapped field, so the offsets are compared too.
static_assert(offsetof(TokenPrivileges, Privileges) == offsetof(TOKEN_PRIVILEGES, Privileges));
static_assert(sizeof(LuidAndAttributes) == sizeof(LUID_AND_ATTRIBUTES));
static_assert(offsetof(LuidAndAttributes, Attributes) == offsetof(LUID_AND_ATTRIBUTES, Attributes));
static_assert(sizeof(Luid) == sizeof(LUID));

// Handle is an integer as wide as a pointer, so the casts both ways lose nothing.
HANDLE ToHandle(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
HWND ToWindow(Handle handle) { return reinterpret_cast<HWND>(handle); }

// The record has room for one entry; a larger count would make the system
// read past it.
TOKEN_PRIVILEGES ToSystem(const TokenPrivileges& record) {
    TOKEN_PRIVILEGES system{};
    system.PrivilegeCount = std::min<DWORD>(record.PrivilegeCount, 1);
    system.Privileges[0].Luid.LowPart = record.Privileges[0].Luid.LowPart;
    system.Privileges[0].Luid.HighPart = record.Privileges[0].Luid.HighPart;
    system.Privileges[0].Attributes = record.Privileges[0].Attributes;
    return system;
}

// A count of 0 is a normal answer here: the system lists only privileges it changed, so one that
// was already enabled is not reported.
TokenPrivileges FromSystem(const TOKEN_PRIVILEGES& system) {
    TokenPrivileges record;
    record.PrivilegeCount = system.PrivilegeCount;
    record.Privileges[0].Luid.LowPart = system.Privileges[0].Luid.LowPart;
    record.Privileges[0].Luid.HighPart = system.Privileges[0].Luid.HighPart;
    record.Privileges[0].Attributes = system.Privileges[0].Attributes;
    return record;
}

// An empty text stands for "none" (a null pointer) in the calls that take one.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

// This is a pseudo-handle that means the calling process; it needs no CloseHandle.
Handle NativePowerApi::GetCurrentProcess() {
    return reinterpret_cast<Handle>(::GetCurrentProcess());
}

bool NativePowerApi::OpenProcessToken(Handle process, std::uint32_t desiredAccess, Handle& token) {
    HANDLE opened = nullptr;
    const bool ok = ::OpenProcessToken(ToHandle(process), desiredAccess, &opened) != 0;
    // Written on failure too, so the caller must go by the result and not by the token. A token
    // that was opened is the caller's to close.
    token = reinterpret_cast<Handle>(opened);
    return ok;
}

bool NativePowerApi::LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                                          Luid& luid) {
    const std::wstring system = WideFromUtf8(systemName);
    const std::wstring privilege = WideFromUtf8(name);
    LUID found{};
    // On failure luid keeps the value the caller passed in.
    if (!::LookupPrivilegeValueW(OrNull(system), privilege.c_str(), &found)) return false;
    luid.LowPart = found.LowPart;
    luid.HighPart = found.HighPart;
    return true;
}

// True does not prove that the privilege was granted: the system also reports success when the
// token lacks it, and then sets the last error to ERROR_NOT_ALL_ASSIGNED. The caller has to read
// GetLastError straight after this call to tell the two apart. A caller that passes previousState
// must pass returnLength as well, since the system accepts a null length only without a previous
// state.
bool NativePowerApi::AdjustTokenPrivileges(Handle token, bool disableAllPrivileges,
                                           const TokenPrivileges& newState,
                                           std::uint32_t bufferLength,
                                           TokenPrivileges* previousState,
                                           std::uint32_t* returnLength) {
    TOKEN_PRIVILEGES state = ToSystem(newState);
    TOKEN_PRIVILEGES previous{};
    DWORD length = 0;
    // The buffer length describes the previous-state record, which holds one
    // entry here, so the system never writes past it.
    const DWORD previousLength =
        previousState ? std::min<DWORD>(bufferLength, sizeof(previous)) : 0;
    // With a previous state, a bufferLength of 100 is cut to the record's 16 bytes, while 8 stays
    // 8 and is too small for the entry.
    const bool ok = ::AdjustTokenPrivileges(ToHandle(token), disableAllPrivileges, &state,
                                            previousLength, previousState ? &previous : nullptr,
                                            returnLength ? &length : nullptr) != 0;
    // The previous state is copied only after success, so a failed call leaves the caller's record
    // as it was.
    if (previousState && ok) *previousState = FromSystem(previous);
    if (returnLength) *returnLength = length;
    return ok;
}

bool NativePowerApi::CloseHandle(Handle handle) { return ::CloseHandle(ToHandle(handle)) != 0; }

// True means only that the shutdown or logoff has begun; it goes on asynchronously and may still
// be stopped.
bool NativePowerApi::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
    return ::ExitWindowsEx(flags, reason) != 0;
}

std::uint32_t NativePowerApi::GetLastError() { return ::GetLastError(); }

std::string NativePowerApi::FormatMessage(std::uint32_t code) { return SystemMessage(code); }

bool NativePowerApi::HibernationAvailable() {
    SYSTEM_POWER_CAPABILITIES capabilities{};
    if (!::GetPwrCapabilities(&capabilities)) return true;
    return capabilities.SystemS4 && capabilities.HiberFilePresent;
}

bool NativePowerApi::SleepAvailable() {
    SYSTEM_POWER_CAPABILITIES capabilities{};
    if (!::GetPwrCapabilities(&capabilities)) return true;
    // S3 settles the answer, so the second query runs only on machines without it.
    if (capabilities.SystemS3) return true;
    POWER_PLATFORM_INFORMATION platform{};
    // This call returns an NTSTATUS, where 0 is success, the reverse of the BOOL calls around it.
    if (::CallNtPowerInformation(PlatformInformation, nullptr, 0, &platform, sizeof platform) != 0)
        return false;
    return platform.AoAc != 0;
}

bool NativePowerApi::SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) {
    return ::SetSuspendState(hibernate, force, wakeupEventsDisabled) != 0;
}

void NativePowerApi::ShellExecute(Handle window, const std::string& operation,
                                  const std::string& file, const std::string& parameters,
                                  const std::string& directory, int showCommand) {
    // An empty operation reaches the shell as null, which selects the file's default verb.
    const std::wstring verb = WideFromUtf8(operation);
    const std::wstring program = WideFromUtf8(file);
    const std::wstring arguments = WideFromUtf8(parameters);
    const std::wstring folder = WideFromUtf8(directory);
    ::ShellExecuteW(ToWindow(window), OrNull(verb), program.c_str(), OrNull(arguments),
                    OrNull(folder), showCommand);
}

// The lock is asynchronous as well: true says it was started, not that the screen is locked yet.
bool NativePowerApi::LockWorkStation() { return ::LockWorkStation() != 0; }

// Returns only after the window's procedure has handled the message, so a window that hangs holds
// up the caller.
std::intptr_t NativePowerApi::SendMessage(Handle window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
    return ::SendMessageW(ToWindow(window), message, wParam, lParam);
}

}  // namespace dormivo::os
