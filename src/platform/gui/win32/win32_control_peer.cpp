/*
 * Ties a model control to its native child window and carries changes both ways. Model properties
 * are applied to the window by the Apply methods, scaled for its dpi. In the other direction, the
 * parent's WM_COMMAND and WM_NOTIFY are routed to the peer recorded as the window's owner, and
 * subclassed windows report focus to the form. That owner link is set after creation and cleared
 * before destruction, so messages outside that span find no peer.
 */
#include "platform/gui/win32/win32_control_peer.h"

#include <algorithm>

#include "platform/gui/forms.h"
#include "platform/gui/win32/win32_accessible_name.h"
#include "platform/gui/win32/win32_dpi.h"
#include "platform/gui/win32/win32_text.h"
#include "platform/gui/work_area_fit.h"
#include "platform/rtl/exceptions.h"

namespace dormivo::gui::win32 {

namespace {
// Child identifiers start above IDOK and IDCANCEL, which the dialog
// manager sends for Enter and Escape.
UINT_PTR nextChildId = 100;
}  // namespace

ControlPeer::ControlPeer(PeerContext& context, TControl& control)
    : context_(context), control_(control) {
    control_.SetPeer(this);
}

// The window may already be gone, destroyed along with its parent, hence the IsWindow test.
// Subclasses and owner links go first, because DestroyWindow sends messages that would otherwise
// reach this half-destroyed peer.
ControlPeer::~ControlPeer() {
    context_.CancelPosts(this);
    if (window_ && IsWindow(window_)) {
        for (HWND window : subclassed_) {
            RemoveWindowSubclass(window, Subclass, 1);
            SetWindowOwner(window, nullptr);
        }
        SetWindowOwner(window_, nullptr);
        DestroyWindow(window_);
    }
    // Another peer may have taken over the control by now; its link is left alone.
    if (control_.Peer() == this) control_.SetPeer(nullptr);
}

// Messages sent while CreateWindowExW runs find no owner yet, so they are not handled by this
// peer.
void ControlPeer::Create(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle) {
    const RECT b = ScaledBounds(control_.Bounds(), WindowDpi(parent));
    window_ = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, b.left,
                              b.top, b.right - b.left, b.bottom - b.top, parent,
                              reinterpret_cast<HMENU>(nextChildId++), context_.Instance(), nullptr);
    if (!window_) throw EOSError("Cannot create the control " + control_.Name(), GetLastError());
    SetWindowOwner(window_, this);
}

// Visibility comes last, after the other properties have been passed on.
void ControlPeer::ApplyAll() {
    for (Property property : {Property::Bounds, Property::Enabled, Property::Font,
                              Property::Caption, Property::AccessibleName, Property::Visible})
        Changed(property);
}

void ControlPeer::ApplyAccessibleName() {
    if (auto* control = dynamic_cast<TWinControl*>(&control_))
        SetAccessibleName(window_, WideFromUtf8(control->AccessibleName()));
}

// SW_SHOWNA shows the window without activating it.
void ControlPeer::ApplyVisible() { ShowWindow(window_, control_.Visible() ? SW_SHOWNA : SW_HIDE); }

void ControlPeer::ApplyEnabled() { EnableWindow(window_, control_.Enabled()); }

// A hidden or disabled window is passed over. The focus is set quietly, and ReportFocus stays
// silent while that holds, so the model is not told of its own change.
void ControlPeer::TakeFocus() {
    const HWND focus = FocusWindow();
    if (IsWindowVisible(focus) && IsWindowEnabled(focus)) context_.SetFocusQuietly(focus);
}

void ControlPeer::ApplyBounds() { PlaceScaled(window_, control_.Bounds()); }

void ControlPeer::ApplyCaption() { SetWindowTextUtf8(window_, control_.Caption()); }

void ControlPeer::ApplyFont() {
    SendMessageW(window_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(context_.Font(control_.ShownFont(), WindowDpi(window_))),
                 TRUE);
    // Children showing this control's font follow it.
    if (auto* container = dynamic_cast<TWinControl*>(&control_)) {
        // Only children that follow the parent's font and already have a peer are told.
        for (TControl* child : container->Controls())
            if (child->ParentFont() && child->Peer()) child->Peer()->Changed(Property::Font);
    }
}

// The widest and the tallest of the shown texts, measured in the control's own font; an empty
// extent when there is no text, window or device context.
TExtent ControlPeer::NeededExtent() {
    const std::vector<std::wstring> texts = ShownTexts();
    if (texts.empty() || !window_) return {};
    const UINT dpi = WindowDpi(window_);
    const HDC dc = GetDC(window_);
    if (!dc) return {};
    const HGDIOBJ old = SelectObject(dc, context_.Font(control_.ShownFont(), dpi));
    LONG width = 0;
    LONG height = 0;
    for (const std::wstring& text : texts) {
        // The text as the control draws it, an access key's "&" left out.
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        width = std::max(width, r.right - r.left);
        height = std::max(height, r.bottom - r.top);
    }
    // The font must be out of the device context before the context is released.
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    // Up to whole 96-dpi pixels, so that the scaled layout holds the text.
    const auto toDesign = [dpi](LONG length) {
        // Rounds up: 101 pixels at 144 dpi are 67.3 design pixels and become 68, since 67 would
        // scale back to less than the text needs.
        return static_cast<int>((length * kDesignDpi + dpi - 1) / dpi);
    };
    return {toDesign(width) + PartsAroundText(), toDesign(height)};
}

// Grows the 20 design pixels when the monitor's dpi is above the layout's, rounding up: layout 96
// and monitor 144 give 30, layout 144 and monitor 168 give 24.
int ControlPeer::MarkAndSpace() const {
    constexpr UINT kAtDesignDpi = 20;
    if (!window_) return kAtDesignDpi;
    const UINT layoutDpi = WindowDpi(window_);
    const UINT monitorDpi = MonitorDpi(window_);
    if (monitorDpi <= layoutDpi) return kAtDesignDpi;
    return static_cast<int>((kAtDesignDpi * monitorDpi + layoutDpi - 1) / layoutDpi);
}

// For windows whose focus counts as this control's. The list lets the destructor undo each
// subclass.
void ControlPeer::WatchFocus(HWND window) {
    SetWindowOwner(window, this);
    SetWindowSubclass(window, Subclass, 1, 0);
    subclassed_.push_back(window);
}

void ControlPeer::ReportFocus() {
    if (context_.FocusIsQuiet()) return;
    auto* control = dynamic_cast<TWinControl*>(&control_);
    TForm* form = control_.ParentForm();
    if (control && form) form->FocusControl(control);
}

LRESULT ControlPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        // The control settles its own focus first (caret, selection).
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        ReportFocus();
        return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ControlPeer::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR) {
    // The last message a window gets: the subclass must be removed by now, and the peer is not
    // consulted.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, Subclass, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // The owner is looked up for each message, so once the destructor has cleared it the message
    // goes straight to default handling.
    auto* peer = OwnerOf<ControlPeer>(window);
    if (!peer) return DefSubclassProc(window, message, wParam, lParam);
    return peer->context_.AtSystemBoundary(
        [&] { return peer->SubclassProc(window, message, wParam, lParam); });
}

bool ControlPeer::RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // For a control's notification lParam is its window and the high word of wParam the code.
    // Menus and accelerators send a null lParam and fall through as unhandled.
    if (message == WM_COMMAND && lParam) {
        auto* peer = OwnerOf<ControlPeer>(reinterpret_cast<HWND>(lParam));
        if (!peer) return false;
        result = 0;
        return peer->Command(HIWORD(wParam));
    }
    if (message == WM_NOTIFY && lParam) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        auto* peer = OwnerOf<ControlPeer>(header.hwndFrom);
        if (!peer) return false;
        result = 0;
        return peer->Notify(header, result);
    }
    return false;
}

}  // namespace dormivo::gui::win32
