// A top-level window for a model form, with the peers of everything the form
// owns. System commands go to the form first (taken ones stop there), a
// plain close request is the form's Close, and activation gives the focus
// back to the form's active control.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/peer_factory.h"
#include "platform/gui/win32/win32_control_peer.h"
#include "platform/gui/win32/win32_menu_peers.h"
#include "platform/gui/win32/win32_peer_context.h"

namespace dormivo::gui::win32 {

class FormPeer : public FormPeerCalls, public WindowOwner, private PeerFactory<ControlPeer, HWND> {
public:
    // owner: the window the form stays above (null for the main window).
    FormPeer(PeerContext& context, TForm& form, HWND owner);
    ~FormPeer() override;
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    HWND Window() const { return window_.get(); }
    std::uintptr_t NativeHandle() override { return reinterpret_cast<std::uintptr_t>(Window()); }

    // Makes Tab and Shift+Tab visit the form's tab sequence: only its
    // controls are tab stops, and each parent's children lie in that order.
    // Applied afresh whenever the form announces a change of the sequence.
    void ApplyTabOrder() override;

    // An access key typed with Alt: clicks the button it belongs to.
    bool AccessKey(wchar_t key);

private:
    struct WindowDeleter {
        void operator()(HWND window) const;
    };
    using WindowHolder = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    std::unique_ptr<ControlPeer> Make(TPanel& panel, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TLabel& label, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TBevel& bevel, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TImage& image, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TButton& button, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TRadioButton& radio, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TCheckBox& check, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TComboBox& box, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TDateTimePicker& picker, HWND place) override;
    std::unique_ptr<ControlPeer> Make(TStatusBar& bar, HWND place) override;
    std::unique_ptr<ComponentPeer> Make(TTimer& timer) override;
    std::unique_ptr<ComponentPeer> Make(TTrayIcon& tray) override;
    std::unique_ptr<ComponentPeer> Make(TPopupMenu& menu) override;
    void ApplyCaption() override;
    void ApplyClientSize() override;
    void ApplyFont() override;
    void ShowOrHide() override;
    void BringToFront() override;
    void PlaceOnDesktop();
    // Scales the layout down where the window would not fit its monitor's
    // work area at the monitor's dots per inch.
    void FitToWorkArea();
    // Moves the window (not its size) inside the work area.
    void KeepInWorkArea();
    // Every control's bounds and font, and the client size, at the dpi now.
    void Rescale();
    // WM_DPICHANGED: the window is now at other dots per inch.
    void OnDpiChanged(const RECT& suggested);
    void OnSize(WPARAM kind);
    bool RestoreFocus();
    void RunModal() override;

    PeerContext& context_;
    TForm& form_;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    WindowHolder window_;
    MenuPeers menus_;
    std::vector<std::unique_ptr<ComponentPeer>> peers_;
    bool placed_ = false;
    // Fitting the work area again after a change of the client size.
    bool refitting_ = false;
    bool applying_ = false;
    // Measuring the texts again after a scale down to fit: not twice.
    bool measuringAgain_ = false;
};

}  // namespace dormivo::gui::win32
