/*
 * Turns a power failure into a raised EOSError: the code picks the message, and the system's text
 * is tidied before it is appended.
 */
#include "power/win32_check.h"

#include "platform/rtl/exceptions.h"

namespace dormivo {

namespace {
constexpr std::size_t kMaxSystemText = 256;
}

std::string SysErrorMessage(std::string text) {
    if (text.size() > kMaxSystemText) text.resize(kMaxSystemText);
    while (!text.empty()) {
        // Where char is signed, a UTF-8 byte above 127 would otherwise compare below the blank and
        // be stripped.
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.') break;
        text.pop_back();
    }
    return text;
}

void RaiseOSError(const os::PowerFailure& failure) {
    if (failure.code == 0) throw EOSError("A call to an OS function failed", 0);
    throw EOSError("System Error.  Code: " + std::to_string(failure.code) + ".\r\n" +
                       SysErrorMessage(failure.text),
                   failure.code);
}

}  // namespace dormivo
