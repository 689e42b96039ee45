#include "power/win32_check.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

namespace dormivo {

namespace {
// Characters, as the system counts them, so a cut never splits one.
constexpr std::size_t kMaxSystemText = 256;
}  // namespace

std::string SysErrorMessage(os::PowerSystem& system, std::uint32_t code) {
    std::string text = system.FormatMessage(code);
    text = CutAtCharCount(text, kMaxSystemText);
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.') break;
        text.pop_back();
    }
    return text;
}

void RaiseLastOSError(os::PowerSystem& system) {
    const std::uint32_t code = system.GetLastError();
    if (code == 0) throw EOSError("A call to an OS function failed", 0);
    throw EOSError(
        "System Error.  Code: " + std::to_string(code) + ".\r\n" + SysErrorMessage(system, code),
        code);
}

void Win32Check(bool succeeded, os::PowerSystem& system) {
    if (!succeeded) RaiseLastOSError(system);
}

}  // namespace dormivo
