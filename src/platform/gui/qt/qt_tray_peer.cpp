#include "platform/gui/qt/qt_tray_peer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/gui/menus.h"
#include "platform/gui/qt/after_first_frame.h"
#include "platform/gui/qt/qt_menu_peers.h"
#include "platform/gui/qt/qt_text.h"

namespace dormivo::gui::qt {

namespace {
// Qt's own balloon closes through a button that shows only an icon: screen
// readers get a name for it.
void NameCloseButton(QWidget* balloon) {
    if (!balloon) return;
    for (auto* button : balloon->findChildren<QAbstractButton*>())
        if (button->text().isEmpty() && button->accessibleName().isEmpty())
            button->setAccessibleName(QStringLiteral("关闭"));
}

QSystemTrayIcon::MessageIcon ToQIcon(TBalloonFlags flags) {
    switch (flags) {
        case TBalloonFlags::bfInfo:
            return QSystemTrayIcon::Information;
        case TBalloonFlags::bfWarning:
            return QSystemTrayIcon::Warning;
        case TBalloonFlags::bfError:
            return QSystemTrayIcon::Critical;
        default:
            return QSystemTrayIcon::NoIcon;
    }
}

DesktopNotifications::Kind ToKind(TBalloonFlags flags) {
    switch (flags) {
        case TBalloonFlags::bfInfo:
            return DesktopNotifications::Kind::Information;
        case TBalloonFlags::bfWarning:
            return DesktopNotifications::Kind::Warning;
        case TBalloonFlags::bfError:
            return DesktopNotifications::Kind::Error;
        default:
            return DesktopNotifications::Kind::Plain;
    }
}

// A balloon timed for a system that keeps it up until the user is back at
// the keyboard; here the timeout is taken literally, so it gets long enough
// to read.
constexpr int kShortestBalloonMs = 5000;
}  // namespace

TrayIconPeer::TrayIconPeer(TTrayIcon& icon, MenuPeers& menus, AfterFirstFrame* firstFrame)
    : icon_(icon), tray_(QApplication::windowIcon()) {
    icon_.SetPeer(this);
    if (TPopupMenu* popup = icon_.PopupMenu()) {
        QMenu* menu = menus.PopupFor(*popup);
        tray_.setContextMenu(menu);
        // The pointer is over the icon when its menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this] { icon_.MouseMove(0, 0); });
    }
    connect(&tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    icon_.Click();
                else if (reason == QSystemTrayIcon::DoubleClick ||
                         reason == QSystemTrayIcon::MiddleClick)
                    icon_.DblClick();
            });
    connect(&tray_, &QSystemTrayIcon::messageClicked, this, [this] {
        if (!iconPressed_) icon_.BalloonClick();
    });
    qApp->installEventFilter(this);
    ApplyHint();
    // Showing the icon asks the bus and the X server for the desktop's tray
    // and docks a window there: work the main window's first frame waits
    // for otherwise.
    if (firstFrame)
        firstFrame->Later(this, [this] { Start(); });
    else
        Start();
}

void TrayIconPeer::Start() {
    started_ = true;
    // The program's icon as it is now: all its sizes are there by now.
    tray_.setIcon(QApplication::windowIcon());
    notifications_ = std::make_unique<DesktopNotifications>(
        [this] { emit tray_.messageClicked(); }, [this](int index) { icon_.BalloonButton(index); });
    ApplyVisible();
    if (std::exchange(balloonWaiting_, false)) ShowBalloon();
}

TrayIconPeer::~TrayIconPeer() {
    qApp->removeEventFilter(this);
    tray_.hide();
    if (icon_.Peer() == this) icon_.SetPeer(nullptr);
}

void TrayIconPeer::ApplyHint() { tray_.setToolTip(ToQ(icon_.ShownHint())); }

void TrayIconPeer::ApplyVisible() {
    if (!started_) return;
    // On X11 a shown icon waits for a tray that may start later. Elsewhere
    // (Wayland) no tray comes after the start: Qt's waiting would only
    // connect to a signal that platform lacks, with a warning.
    const bool trayMayCome = QGuiApplication::platformName() == QLatin1String("xcb") ||
                             QSystemTrayIcon::isSystemTrayAvailable();
    tray_.setVisible(icon_.Visible() && trayMayCome);
}

void TrayIconPeer::ShowBalloon() {
    if (!started_) {
        balloonWaiting_ = true;
        return;
    }
    const QString title = ToQ(icon_.ShownBalloonTitle());
    const QString text = ToQ(icon_.ShownBalloonHint());
    const TBalloonFlags flags = icon_.BalloonFlags();
    const int timeout = std::max(icon_.BalloonTimeout(), kShortestBalloonMs);
    // The desktop's notification service first; Qt draws its own balloon at
    // the icon where none runs.
    QStringList buttons;
    for (const std::string& button : icon_.BalloonButtons()) buttons << ToQ(button);
    notifications_->Show(title, text, ToKind(flags), timeout, buttons,
                         [this, title, text, flags, timeout] {
                             ownBalloon_.Show(timeout, [&](int qtTimeout) {
                                 tray_.showMessage(title, text, ToQIcon(flags), qtTimeout);
                             });
                             NameCloseButton(ownBalloon_.Balloon());
                         });
}

bool TrayIconPeer::IsIconWindow(QObject* watched) const {
    // Where the desktop embeds the icon as a window of ours (the X11 tray
    // protocol), that window is a top-level widget lying exactly where the
    // icon is.
    if (!watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget->isWindow() && widget->isVisible() &&
           QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) == tray_.geometry();
}

bool TrayIconPeer::eventFilter(QObject* watched, QEvent* event) {
    // Qt counts any press on the icon while its own balloon shows as a click
    // on the balloon; the icon's own clicks (the menu, showing) are not.
    if (event->type() == QEvent::MouseButtonPress && IsIconWindow(watched)) {
        iconPressed_ = true;
        QTimer::singleShot(0, this, [this] { iconPressed_ = false; });
    }
    // The embedded icon's mouse events tell of the pointer over the icon.
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter ||
         event->type() == QEvent::ToolTip) &&
        IsIconWindow(watched)) {
        icon_.MouseMove(0, 0);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dormivo::gui::qt
