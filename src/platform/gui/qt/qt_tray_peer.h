// The tray icon: Qt's notification-area icon showing the model's icon state.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"
#include "platform/gui/qt/desktop_notifications.h"
#include "platform/gui/qt/own_balloon_timer.h"

namespace dormivo::gui::qt {

class AfterFirstFrame;
class MenuPeers;

class TrayIconPeer : public QObject, public TrayIconPeerCalls {
public:
    // The icon appears, and balloons are shown, once the main window's first
    // frame is on the screen (firstFrame null: at once).
    TrayIconPeer(TTrayIcon& icon, MenuPeers& menus, AfterFirstFrame* firstFrame);
    ~TrayIconPeer() override;

protected:
    // Pointer movement over the icon, seen on the icon's own window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IsIconWindow(QObject* watched) const;

private:
    void ApplyVisible() override;
    void ApplyHint() override;
    void ShowBalloon() override;
    void Start();

    TTrayIcon& icon_;
    QSystemTrayIcon tray_;
    // Asks the bus for the service's capabilities: made at the start.
    std::unique_ptr<DesktopNotifications> notifications_;
    OwnBalloonTimer ownBalloon_;
    bool iconPressed_ = false;
    bool started_ = false;
    // A balloon asked for before the start, shown then.
    bool balloonWaiting_ = false;
};

}  // namespace dormivo::gui::qt
