/*
 * Shows a TComboBox as a native combo box and reports the user's input back to it. The Apply
 * methods carry the model's state to the window, with updating_ raised around changes to its
 * items, selection and text so that Command does not take the echo for user input. Typing,
 * clipboard messages and menu requests pass through SubclassProc, where the model can drop or
 * change them before the native control acts. A drop-down list has no edit part: edit_ stays null
 * and window_ takes its role.
 */
#include "platform/gui/win32/win32_combo_box_peer.h"

#include "platform/gui/win32/win32_dpi.h"
#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

namespace {
constexpr int kItemHeight = 13;
constexpr int kVisibleItems = 8;

TEditCommand CommandOf(UINT clipboardMessage) {
    switch (clipboardMessage) {
        case WM_PASTE:
            return TEditCommand::ecPaste;
        case WM_CUT:
            return TEditCommand::ecCut;
        default:
            // Stands for WM_COPY, the only other message SubclassProc passes on to OnClipboard.
            return TEditCommand::ecCopy;
    }
}

// Screen coordinates are negative on a monitor left of or above the primary one: -100 arrives as
// the word 65436 and must become -100 again.
int SignedWord(WORD value) { return static_cast<short>(value); }
}  // namespace

ComboBoxPeer::ComboBoxPeer(PeerContext& context, TComboBox& box, HWND parent)
    : ControlPeer(context, box), box_(box) {
    const bool list = box.Style() == TComboBoxStyle::csDropDownList;
    Create(parent, L"COMBOBOX",
           (list ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL) | WS_VSCROLL | WS_TABSTOP);
    if (!list) {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(window_, &info) && info.hwndItem != window_) edit_ = info.hwndItem;
    }
    WatchFocus(window_);
    if (edit_) WatchFocus(edit_);
    SendMessageW(window_, CB_SETMINVISIBLE, kVisibleItems, 0);
    ApplyAll();
    ApplyItems();
}

void ComboBoxPeer::ApplyBounds() {
    // A combo box's window height includes its list.
    // The list's items follow the window's dots per inch, like the rest.
    SendMessageW(window_, CB_SETITEMHEIGHT, 0, ScaleToDpi(kItemHeight, WindowDpi(window_)));
    TBounds b = control_.Bounds();
    // Eight items of 13 plus 2 add 106 to the height, still in the model's units, before
    // PlaceScaled.
    b.Height += kVisibleItems * kItemHeight + 2;
    PlaceScaled(window_, b);
}

std::vector<std::wstring> ComboBoxPeer::ShownTexts() const {
    std::vector<std::wstring> texts;
    for (const std::string& item : box_.Items()) {
        // Drawn without access keys: a "&" shows as itself.
        std::wstring text;
        // "A&B" becomes "A&&B", which is drawn with a single "&".
        for (wchar_t c : WideFromUtf8(item)) {
            text += c;
            if (c == L'&') text += L'&';
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

void ComboBoxPeer::ApplyItems() {
    ++updating_;
    const auto& items = box_.Items();
    // The list is refilled only when the model's items changed; a new ItemIndex alone costs no
    // reset.
    if (shownItems_ != box_.ItemsRevision()) {
        SendMessageW(window_, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            const std::wstring text = WideFromUtf8(item);
            SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        shownItems_ = box_.ItemsRevision();
    }
    // An index of -1 clears the selection. After a refill this also restores the choice that the
    // reset removed.
    SendMessageW(window_, CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
    --updating_;
    // Selecting an item writes its text into the edit part, so the model's own text, which may
    // differ, is put back afterwards.
    ApplyText();
}

void ComboBoxPeer::ApplyText() {
    // Equal text is not written again, since that would move the caret to the start while the user
    // types.
    if (!edit_ || WindowText(window_) == box_.Text()) return;
    ++updating_;
    SetWindowTextUtf8(window_, box_.Text());
    --updating_;
}

bool ComboBoxPeer::Command(WORD code) {
    // Echoes of the peer's own changes count as handled but never reach the model. A counter
    // rather than a flag lets updates nest.
    if (updating_) return code == CBN_EDITCHANGE || code == CBN_SELCHANGE;
    switch (code) {
        case CBN_EDITCHANGE: {
            const std::string text = WindowText(window_);
            if (text != box_.Text()) box_.UserChangedText(text);
            return true;
        }
        case CBN_SELCHANGE: {
            // The pick is read as an index because the edit part still holds the old text during
            // this notification. CB_GETCURSEL gives a negative value when nothing is selected.
            const auto index = SendMessageW(window_, CB_GETCURSEL, 0, 0);
            if (index >= 0) box_.UserSelectedItem(static_cast<int>(index));
            return true;
        }
        case CBN_CLOSEUP:
            // After the box has finished with the pick, as the platform orders them.
            context_.Post(this, [this] { box_.CloseUp(); });
            return true;
        default:
            return false;
    }
}

LRESULT ComboBoxPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool typingWindow = window == (edit_ ? edit_ : window_);
    switch (message) {
        case WM_CHAR:
            if (typingWindow) return OnChar(window, wParam, lParam);
            break;
        case WM_PASTE:
        case WM_CUT:
        case WM_COPY:
            if (typingWindow) return OnClipboard(window, message, wParam, lParam);
            break;
        case WM_CONTEXTMENU:
            // Never the standard edit menu: the model's menu or nothing.
            OnContextMenu(lParam);
            return 0;
        case WM_KILLFOCUS:
            if (window == edit_) {
                // No selection shows in a box without the focus.
                const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
                // Comes after the default handling; a start of -1 removes the selection.
                SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(-1), 0);
                return result;
            }
            break;
        case WM_SETFOCUS:
            // The box hands its focus to its edit part, which reports it.
            if (window != (edit_ ? edit_ : window_))
                return DefSubclassProc(window, message, wParam, lParam);
            break;
        default:
            break;
    }
    return ControlPeer::SubclassProc(window, message, wParam, lParam);
}

LRESULT ComboBoxPeer::OnChar(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto unit = static_cast<wchar_t>(wParam);
    if (IS_HIGH_SURROGATE(unit)) {
        // Held back until its second half arrives, so KeyPress sees one whole character instead of
        // two halves.
        highSurrogate_ = unit;  // the character is complete with the next half
        return 0;
    }
    // Enter and Escape on an open list close it: a list key, not typing.
    if ((unit == L'\r' || unit == 27) && SendMessageW(window_, CB_GETDROPPEDSTATE, 0, 0))
        return DefSubclassProc(window, WM_CHAR, wParam, lParam);
    // The halves D83D and DE00 join to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half
    // without a stored high one goes on as it is.
    char32_t key = unit;
    if (IS_LOW_SURROGATE(unit) && highSurrogate_)
        key = 0x10000 + ((char32_t(highSurrogate_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
    // Cleared so the stored half does not join a later low half.
    highSurrogate_ = 0;
    if (!box_.KeyPress(key)) return 0;

    // The edit part answers the character of Ctrl+V, Ctrl+X or Ctrl+C by sending itself the
    // clipboard message, which comes back through SubclassProc during the calls below. The flag
    // lets OnClipboard pass it without asking OnKeyPress twice.
    forwardingChar_ = true;
    LRESULT result;
    // Tests key as the handler left it, which may differ from what was typed. Window messages
    // carry UTF-16 units, so 0x1F600 is split again: offset 0xF600 gives D83D and DE00.
    if (key > 0xFFFF) {
        const char32_t offset = key - 0x10000;
        DefSubclassProc(window, WM_CHAR, 0xD800 + (offset >> 10), lParam);
        result = DefSubclassProc(window, WM_CHAR, 0xDC00 + (offset & 0x3FF), lParam);
    } else {
        result = DefSubclassProc(window, WM_CHAR, key, lParam);
    }
    forwardingChar_ = false;
    return result;
}

LRESULT ComboBoxPeer::OnClipboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Ctrl+V and friends passed the filter already as the character they type.
    if (!forwardingChar_ && !box_.EditCommand(CommandOf(message))) return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}

void ComboBoxPeer::OnContextMenu(LPARAM lParam) {
    POINT screen = {SignedWord(LOWORD(lParam)), SignedWord(HIWORD(lParam))};
    TPoint mouse{-1, -1};  // from the keyboard
    if (lParam != -1) {
        POINT client = screen;
        // Relative to the whole box, even when the message came to its edit part.
        ScreenToClient(window_, &client);
        mouse = TPoint{client.x, client.y};
    } else {
        RECT bounds;
        GetWindowRect(window_, &bounds);
        // A keyboard request brings no position, so the menu opens at the box's bottom left
        // corner.
        screen = POINT{bounds.left, bounds.bottom};
    }
    box_.UserAskedContextMenu(mouse, TPoint{screen.x, screen.y});
}

}  // namespace dormivo::gui::win32
