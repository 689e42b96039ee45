// The tray icon: Qt's notification-area icon showing the model's icon state.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/qt/desktop_notifications.h"
#include "platform/gui/qt/own_balloon_timer.h"

namespace dormivo::gui::qt {

class MenuPeers;

class TrayIconPeer : public QObject, public TrayIconPeerCalls {
public:
    TrayIconPeer(TTrayIcon& icon, MenuPeers& menus);
    ~TrayIconPeer() override;

protected:
    // Pointer movement over the icon, seen on the icon's own window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IsIconWindow(QObject* watched) const;

private:
    void ApplyVisible() override;
    void ApplyHint() override;
    void ShowBalloon() override;

    TTrayIcon& icon_;
    QSystemTrayIcon tray_;
    DesktopNotifications notifications_;
    OwnBalloonTimer ownBalloon_;
    bool iconPressed_ = false;
};

}  // namespace dormivo::gui::qt
