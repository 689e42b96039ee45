/*
 * Shows the model's tray icon through the shell and brings the shell's mouse and balloon messages
 * back to the model. A hidden window receives those messages, and TrayProc finds the peer through
 * the owner stored on that window. ApplyVisible adds or removes the icon, and added_ records
 * whether the shell has it; hint and balloon updates are skipped while it does not. When the
 * taskbar is created anew, a visible icon is added again.
 */
#include "platform/gui/win32/win32_tray_peer.h"

#include <cwchar>

#include "platform/gui/menus.h"
#include "platform/gui/win32/win32_text.h"
#include "platform/rtl/exceptions.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kTrayClass = L"DormivoTrayIcon";
constexpr UINT kIconMessage = WM_APP + 10;
constexpr UINT kIconId = 1;

// Cuts text that does not fit: an array of 128 takes at most 127 characters. wcsncpy writes no
// terminator when it cuts, so the last place is set by hand.
template <std::size_t N>
void CopyText(wchar_t (&into)[N], const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    std::wcsncpy(into, wide.c_str(), N - 1);
    into[N - 1] = L'\0';
}

DWORD BalloonIcon(TBalloonFlags flags) {
    switch (flags) {
        case TBalloonFlags::bfInfo:
            return NIIF_INFO;
        case TBalloonFlags::bfWarning:
            return NIIF_WARNING;
        case TBalloonFlags::bfError:
            return NIIF_ERROR;
        default:
            return NIIF_NONE;
    }
}
}  // namespace

TrayIconPeer::TrayIconPeer(PeerContext& context, TTrayIcon& icon) : context_(context), icon_(icon) {
    // The class must exist before CreateWindowExW names it; a second tray icon finds it registered
    // already.
    context_.EnsureWindowClass(kTrayClass, TrayProc, COLOR_BTNFACE);
    // Top-level (never shown), so that the shell's broadcasts reach it.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kTrayClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, context_.Instance(), nullptr);
    if (!window_) throw EOSError("Cannot create the window of the tray icon", GetLastError());
    SetWindowOwner(window_, this);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    icon_.SetPeer(this);
    // A constructor that throws gets no destructor call, so the window and the model's pointer to
    // this peer are undone here.
    try {
        ApplyVisible();
    } catch (...) {
        icon_.SetPeer(nullptr);
        SetWindowOwner(window_, nullptr);
        DestroyWindow(window_);
        throw;
    }
}

TrayIconPeer::~TrayIconPeer() {
    // Removed while window_ still exists, because the shell identifies the icon by window and id
    // together.
    if (added_) {
        NOTIFYICONDATAW data = Data(0);
        Shell_NotifyIconW(NIM_DELETE, &data);
    }
    if (icon_.Peer() == this) icon_.SetPeer(nullptr);
    // Cleared first, so messages sent during DestroyWindow go to DefWindowProcW instead of a peer
    // half destroyed.
    SetWindowOwner(window_, nullptr);
    DestroyWindow(window_);
}

// Every call to the shell starts from this structure. The shell reads only the members named in
// flags, so 0 is enough for a delete, which needs just the window and the id.
NOTIFYICONDATAW TrayIconPeer::Data(UINT flags) const {
    NOTIFYICONDATAW data = {};
    // The balloon-capable layout every shell since Windows 2000 knows.
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = window_;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = kIconMessage;
    data.hIcon = context_.ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    CopyText(data.szTip, icon_.ShownHint());
    return data;
}

bool TrayIconPeer::Add() {
    NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

// Acts only when the wanted and the actual state differ, so repeated calls do nothing. added_
// changes after the shell agrees; after an exception it still holds the old state and a later call
// tries again.
void TrayIconPeer::ApplyVisible() {
    if (icon_.Visible() && !added_) {
        if (!Add()) throw Exception("Cannot create shell notification icon");
        added_ = true;
    } else if (!icon_.Visible() && added_) {
        NOTIFYICONDATAW data = Data(0);
        if (!Shell_NotifyIconW(NIM_DELETE, &data))
            throw Exception("Cannot remove shell notification icon");
        added_ = false;
    }
}

void TrayIconPeer::ApplyHint() {
    // Nothing is lost by returning: Add reads the current hint when the icon appears.
    if (!added_) return;
    NOTIFYICONDATAW data = Data(NIF_TIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIconPeer::ShowBalloon() {
    // Unlike a hint, a balloon asked for while the icon is absent is dropped and not shown later.
    if (!added_) return;
    NOTIFYICONDATAW data = Data(NIF_INFO);
    CopyText(data.szInfo, icon_.ShownBalloonHint());
    CopyText(data.szInfoTitle, icon_.ShownBalloonTitle());
    data.uTimeout = static_cast<UINT>(icon_.BalloonTimeout());
    data.dwInfoFlags = BalloonIcon(icon_.BalloonFlags());
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIconPeer::OnIconMessage(UINT mouseMessage) {
    switch (mouseMessage) {
        case WM_MOUSEMOVE: {
            POINT at;
            // The message carries no position in this form, so the cursor is asked for its screen
            // coordinates.
            GetCursorPos(&at);
            icon_.MouseMove(at.x, at.y);
            break;
        }
        // A left double-click also ends in a button-up, so the model sees Click, DblClick and
        // Click again.
        case WM_LBUTTONUP:
            icon_.Click();
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            icon_.DblClick();
            break;
        case NIN_BALLOONUSERCLICK:
            icon_.BalloonClick();
            break;
        case WM_RBUTTONUP:
            if (TPopupMenu* menu = icon_.PopupMenu()) {
                // The menu closes when the user clicks elsewhere only if
                // its owner is in the foreground.
                SetForegroundWindow(context_.ApplicationWindow());
                POINT at;
                GetCursorPos(&at);
                menu->Popup(TPoint{at.x, at.y});
            }
            break;
        default:
            break;
    }
}

LRESULT CALLBACK TrayIconPeer::TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages sent while CreateWindowExW runs, before the owner is set, and again once
    // the destructor clears it.
    auto* peer = OwnerOf<TrayIconPeer>(window);
    if (!peer) return DefWindowProcW(window, message, wParam, lParam);
    // The icon's messages can come inside our own Shell_NotifyIconW call
    // (a right click while the tooltip is refreshed): the menu and its
    // command then run nested in the system's frames.
    return peer->context_.AtSystemBoundary([&]() -> LRESULT {
        if (message == kIconMessage) {
            peer->OnIconMessage(LOWORD(lParam));
            return 0;
        }
        // RegisterWindowMessageW returns 0 on failure, and 0 is also WM_NULL; the second test
        // keeps that message from matching. A failed Add only leaves added_ false here and throws
        // nothing.
        if (message == peer->taskbarCreated_ && peer->taskbarCreated_) {
            // A new taskbar knows no icons: a visible one is added again.
            if (peer->icon_.Visible()) peer->added_ = peer->Add();
            return 0;
        }
        if (message == WM_ENDSESSION) {
            // wParam is false when the session end was called off, and then nothing may be shut
            // down.
            if (wParam) peer->context_.EndSession(lParam);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace dormivo::gui::win32
