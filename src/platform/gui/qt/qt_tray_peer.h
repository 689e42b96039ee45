// The tray icon: Qt's notification-area icon showing the model's icon state.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/qt/desktop_notifications.h"
#include "platform/gui/qt/own_balloon_timer.h"

namespace dormivo::gui::qt {

class MenuPeers;

class TrayIconPeer : public QObject, public ComponentPeer {
public:
    TrayIconPeer(TTrayIcon& icon, MenuPeers& menus);
    ~TrayIconPeer() override;

    void Changed(std::string_view property) override;
    void Perform(std::string_view action) override;

protected:
    // Pointer movement over the icon, seen on the icon's own window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowBalloon();

    TTrayIcon& icon_;
    QSystemTrayIcon tray_;
    DesktopNotifications notifications_;
    OwnBalloonTimer ownBalloon_;
    bool iconPressed_ = false;
};

}  // namespace dormivo::gui::qt
