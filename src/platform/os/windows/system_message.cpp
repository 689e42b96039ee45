/*
 * Looks up a code's text in the system's message tables and returns it as a UTF-8 copy.
 */
#include "platform/os/windows/system_message.h"

#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

std::string SystemMessage(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address through the cast pointer;
    // LocalFree must release it.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) return {};
    std::string text = Utf8FromWide(std::wstring_view(buffer, length));
    ::LocalFree(buffer);
    return text;
}

}  // namespace dormivo::os
