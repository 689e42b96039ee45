#include "platform/gui/qt/own_balloon_timer.h"

#include <QApplication>
#include <QEvent>
#include <QPixmapCache>
#include <QWindow>

namespace dormivo::gui::qt {

namespace {
// Qt's own clock must not close the balloon first.
constexpr int kQtExtraMs = 5000;
// The expose comes a little after the screen shows the balloon; a tenth of
// a second more keeps the promise however it is timed.
constexpr int kOnScreenSlackMs = 100;

QSet<QWidget*> ToolTipWindows() {
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::ToolTip) windows.insert(widget);
    return windows;
}
}  // namespace

OwnBalloonTimer::OwnBalloonTimer() {
    closer_.setSingleShot(true);
    // A coarse timer may fire 5 % early: the balloon's time is a promise.
    closer_.setTimerType(Qt::PreciseTimer);
    connect(&closer_, &QTimer::timeout, this, [this] {
        if (balloon_) balloon_->close();
    });
}

void OwnBalloonTimer::Show(int timeoutMs, const std::function<void(int)>& show) {
    closer_.stop();
    if (balloon_ && balloon_->windowHandle()) balloon_->windowHandle()->removeEventFilter(this);
    balloon_ = nullptr;
    cacheHeldFor_ = nullptr;  // the balloon show() replaces is no longer ours
    timeoutMs_ = timeoutMs;
    HoldPixmapCache();
    const QSet<QWidget*> before = ToolTipWindows();
    show(timeoutMs + kQtExtraMs);
    // The balloon is the tool-tip window that came with it (none where the
    // tray shows messages itself).
    for (QWidget* window : ToolTipWindows()) {
        if (before.contains(window)) continue;
        balloon_ = window;
        // Exposed: the window system has put it on screen.
        if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
        cacheHeldFor_ = window;
        connect(window, &QObject::destroyed, this, [this, window] {
            if (window == cacheHeldFor_) ReleasePixmapCache();
        });
        break;
    }
    if (!cacheHeldFor_) ReleasePixmapCache();
}

void OwnBalloonTimer::HoldPixmapCache() {
    if (heldCacheLimit_ < 0) heldCacheLimit_ = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
}

void OwnBalloonTimer::ReleasePixmapCache() {
    cacheHeldFor_ = nullptr;
    if (heldCacheLimit_ < 0) return;
    QPixmapCache::setCacheLimit(heldCacheLimit_);
    heldCacheLimit_ = -1;
}

bool OwnBalloonTimer::eventFilter(QObject* watched, QEvent* event) {
    if (balloon_ && watched == balloon_->windowHandle() && event->type() == QEvent::Expose &&
        balloon_->windowHandle()->isExposed() && !closer_.isActive())
        closer_.start(timeoutMs_ + kOnScreenSlackMs);
    return QObject::eventFilter(watched, event);
}

}  // namespace dormivo::gui::qt
