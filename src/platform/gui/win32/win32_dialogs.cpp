#include "platform/gui/win32/win32_dialogs.h"

#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

namespace {

// A box opened while the program ends (the error report of the settings'
// save, say) finds the end's quit request already queued, and its own
// message loop would close it at once, before anyone read it. The request
// waits until the box is closed, then goes on to the loop outside.
class QuitHeldBack {
public:
    QuitHeldBack() {
        MSG quit;
        held_ = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        if (held_) exitCode_ = static_cast<int>(quit.wParam);
    }
    ~QuitHeldBack() {
        if (held_) PostQuitMessage(exitCode_);
    }
    QuitHeldBack(const QuitHeldBack&) = delete;
    QuitHeldBack& operator=(const QuitHeldBack&) = delete;

private:
    bool held_ = false;
    int exitCode_ = 0;
};

}  // namespace

int Win32Dialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    HWND owner = GetActiveWindow();
    if (!owner) owner = context_.ApplicationWindow();
    const QuitHeldBack quit;
    return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), flags);
}

int Win32Dialogs::OwnerlessMessageBox(const std::string& text, const std::string& caption,
                                      unsigned flags) {
    const QuitHeldBack quit;
    return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), flags);
}

}  // namespace dormivo::gui::win32
