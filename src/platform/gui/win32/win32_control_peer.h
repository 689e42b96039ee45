// The common part of the Win32 control peers: one child window per control,
// kept in step with the control's bounds, visibility, enabled state, font and
// caption. The parent window hands WM_COMMAND and WM_NOTIFY of a child to its
// peer; focus arriving in the child is reported to the form.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/component.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_peer_context.h"
#include "platform/gui/win32/win32_window_owner.h"

namespace dormivo::gui::win32 {

class ControlPeer : public ControlPeerCalls, public WindowOwner {
public:
    ControlPeer(PeerContext& context, TControl& control);
    ~ControlPeer() override;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    HWND Window() const { return window_; }
    // Where child controls go (the window itself for containers).
    virtual HWND Container() const { return window_; }

    std::uintptr_t NativeHandle() override { return reinterpret_cast<std::uintptr_t>(window_); }
    // Measured in the control's font at its window's dots per inch, given
    // in 96-dpi pixels.
    TExtent NeededExtent() override;

    // A notification of the child window, handed on by its parent.
    virtual bool Command(WORD code) {
        (void)code;
        return false;
    }
    virtual bool Notify(const NMHDR& header, LRESULT& result) {
        (void)header;
        (void)result;
        return false;
    }

    // Hands a child's WM_COMMAND or WM_NOTIFY to its peer; true when taken.
    static bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Creates the child window on parent with the control's bounds.
    void Create(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // Applies every property once, after Create.
    void ApplyAll();
    void ApplyBounds() override;
    void ApplyVisible() override;
    void ApplyEnabled() override;
    void ApplyCaption() override;
    void ApplyFont() override;
    void TakeFocus() override;
    // The texts the control must show whole (a "&" marks an access key);
    // none by default.
    virtual std::vector<std::wstring> ShownTexts() const { return {}; }
    // The room a text needs around it in the control (a radio's mark, a
    // button's edges, a box's arrow), in 96-dpi pixels.
    virtual int PartsAroundText() const { return 0; }
    // A check box's or radio button's mark and the space before its text,
    // in the layout's 96-dpi pixels: where the layout is scaled down to fit
    // its screen, the system still draws the mark at the monitor's size.
    int MarkAndSpace() const;
    // The name a screen reader reads, where the control has one of its own.
    void ApplyAccessibleName() override;
    // The controls' hints show as no tool tips here: ApplyHint does nothing.
    // The window that takes the keyboard focus for this control.
    virtual HWND FocusWindow() const { return window_; }
    // Watches a window of this control (the control's own, or a part of
    // it) for focus arriving (WM_SETFOCUS); the window answers to this peer.
    void WatchFocus(HWND window);
    // Focus arrived by the user: tell the form.
    void ReportFocus();
    // A subclassed window's messages, after nothing of ours took them.
    virtual LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    PeerContext& context_;
    TControl& control_;
    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
    std::vector<HWND> subclassed_;
};

}  // namespace dormivo::gui::win32
