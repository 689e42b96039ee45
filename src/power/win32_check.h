// Turns a failed system call into an EOSError carrying the thread's last
// error code and the system's text for it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/power_system.h"

namespace dormivo {

// The system's text for a code, cut to 256 characters and stripped of
// trailing blanks, control characters and full stops.
std::string SysErrorMessage(os::PowerSystem& system, std::uint32_t code);

// "System Error.  Code: N.\r\n<text>", or "A call to an OS function failed"
// when no error code was set.
[[noreturn]] void RaiseLastOSError(os::PowerSystem& system);

// Returns normally when the call succeeded; otherwise raises.
void Win32Check(bool succeeded, os::PowerSystem& system);

}  // namespace dormivo
