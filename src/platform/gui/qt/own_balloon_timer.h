// Qt's own balloon at the tray icon counts its time from the moment it asks
// for the window, which the window system shows a few hundred milliseconds
// later; so a balloon meant for 5 s was seen for 4.7. This one counts from
// the moment the window system exposes the balloon, and closes it then.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace dormivo::gui::qt {

class OwnBalloonTimer : public QObject {
public:
    OwnBalloonTimer();

    // Runs show (which asks Qt for a balloon with the time given) and keeps
    // the balloon it opened on screen for timeoutMs from its first paint.
    void Show(int timeoutMs, const std::function<void(int qtTimeoutMs)>& show);
    // The balloon the last Show opened, while it is open.
    QWidget* Balloon() const { return balloon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Qt builds each balloon with a palette and an icon of its own, and the
    // style files what it paints for the balloon in the pixmap cache under
    // their keys: nothing finds those again, yet each balloon left a little
    // over a kilobyte behind for good, even with the cache emptied. While a
    // balloon of ours lives, the cache takes nothing (the windows paint
    // without it for those seconds).
    void HoldPixmapCache();
    void ReleasePixmapCache();

    QPointer<QWidget> balloon_;
    // The balloon the cache is held for; only compared, never used.
    const QWidget* cacheHeldFor_ = nullptr;
    // The cache's limit while it is held, else -1.
    int heldCacheLimit_ = -1;
    QTimer closer_;
    int timeoutMs_ = 0;
};

}  // namespace dormivo::gui::qt
