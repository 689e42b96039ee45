// The notification-area icon through Shell_NotifyIconW: the program's small
// icon, the tooltip, balloons, mouse events and the tray menu. A hidden
// top-level window of its own receives the icon's messages and the shell's
// "TaskbarCreated", on which a visible icon is added again.
#pragma once

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/win32/win32_peer_context.h"
#include "platform/gui/win32/win32_window_owner.h"

namespace dormivo::gui::win32 {

class TrayIconPeer : public TrayIconPeerCalls, public WindowOwner {
public:
    // Adds the icon when the model's icon is visible; throws when the shell
    // does not take it.
    TrayIconPeer(PeerContext& context, TTrayIcon& icon);
    ~TrayIconPeer() override;
    TrayIconPeer(const TrayIconPeer&) = delete;
    TrayIconPeer& operator=(const TrayIconPeer&) = delete;

private:
    void ApplyVisible() override;
    void ApplyHint() override;
    void ShowBalloon() override;
    static LRESULT CALLBACK TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    NOTIFYICONDATAW Data(UINT flags) const;
    bool Add();
    void OnIconMessage(UINT mouseMessage);

    PeerContext& context_;
    TTrayIcon& icon_;
    HWND window_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool added_ = false;
};

}  // namespace dormivo::gui::win32
