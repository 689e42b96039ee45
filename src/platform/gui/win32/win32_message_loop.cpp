/*
 * Takes one message from the thread's queue and offers it to the form around its target window
 * before normal dispatch. Alt characters go to the form's access keys, other messages to the
 * dialog handling, and what neither takes is translated and dispatched.
 */
#include "platform/gui/win32/win32_message_loop.h"

#include "platform/gui/win32/win32_form_peer.h"

namespace dormivo::gui::win32 {

namespace {
// Enter and Escape close an open drop-down list or calendar; the dialog
// keys must not take them first.
bool ForOpenList(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR)
        return false;
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
    // The focus may be in a child of the combo box, such as its edit field, so the parents are
    // searched too. The search ends at a popup window, because GetParent would step from there to
    // its owner.
    for (HWND window = GetFocus(); window; window = GetParent(window)) {
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (lstrcmpiW(name, WC_COMBOBOXW) == 0)
            return SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
        if (lstrcmpiW(name, DATETIMEPICK_CLASSW) == 0)
            return SendMessageW(window, DTM_GETMONTHCAL, 0, 0) != 0;
        if (GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP) break;
    }
    return false;
}

void Handle(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (auto* form = OwnerOf<FormPeer>(root)) {
        if (message.message == WM_SYSCHAR && form->AccessKey(static_cast<wchar_t>(message.wParam)))
            return;
        if (message.message != WM_SYSCHAR && !ForOpenList(message) &&
            IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
}  // namespace

bool HandleNextMessage(bool repostQuit) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // -1 is an error, not a quit: it ends the loop as well, but nothing is put back.
    if (got == 0 || got == -1) {
        if (got == 0 && repostQuit) PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    Handle(message);
    return true;
}

}  // namespace dormivo::gui::win32
