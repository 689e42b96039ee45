#include "platform/gui/win32/win32_dialogs.h"

#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

int Win32Dialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    HWND owner = GetActiveWindow();
    if (!owner) owner = context_.ApplicationWindow();
    return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

int Win32Dialogs::OwnerlessMessageBox(const std::string& text, const std::string& caption,
                                      unsigned flags) {
    return MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

}  // namespace dormivo::gui::win32
