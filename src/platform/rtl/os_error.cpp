/*
 * Builds the EOSError for a failed system call. SysErrorMessage cuts the text before it trims, so
 * blanks and full stops left at the end by the cut go as well.
 */
#include "platform/rtl/os_error.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

namespace dormivo {

namespace {
// Characters, as the system counts them, so a cut never splits one.
constexpr std::size_t kMaxSystemText = 256;
}  // namespace

std::string SysErrorMessage(std::string text) {
    text = CutAtCharCount(text, kMaxSystemText);
    while (!text.empty()) {
        // Unsigned, so that the bytes of non-ASCII characters compare above the space and are
        // kept.
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.') break;
        text.pop_back();
    }
    return text;
}

void RaiseOSError(std::uint32_t code, const std::string& systemText) {
    if (code == 0) throw EOSError("A call to an OS function failed", 0);
    throw EOSError(
        "System Error.  Code: " + std::to_string(code) + ".\r\n" + SysErrorMessage(systemText),
        code);
}

}  // namespace dormivo
