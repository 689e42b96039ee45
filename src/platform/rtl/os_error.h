// Failed operating-system calls as the program reports them: an EOSError
// carrying the system's error code and its text for it.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo {

// The system's text cut to 256 characters and stripped of trailing blanks,
// control characters and full stops.
std::string SysErrorMessage(std::string systemText);

// "System Error.  Code: N.\r\n<text>", or "A call to an OS function failed"
// when the system gave no error code.
[[noreturn]] void RaiseOSError(std::uint32_t code, const std::string& systemText);

}  // namespace dormivo
