// Balloons through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which shows them where
// the user looks for them and for as long as the desktop's own rules say,
// also where no tray exists.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace dormivo::gui::qt {

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    enum class Kind { Plain, Information, Warning, Error };

    // clicked: the user clicked a notification of ours.
    explicit DesktopNotifications(std::function<void()> clicked);

    // Sends the notification, replacing the one shown before. Never waits for
    // the service: when it turns out not to run, fallback is called instead.
    void Show(const QString& title, const QString& text, Kind kind, int timeoutMs,
              std::function<void()> fallback);

private slots:
    // The bus finds this by name (QtDBus signals reach slots only).
    void OnActionInvoked(uint id, const QString& action);

private:
    std::function<void()> clicked_;
    uint lastId_ = 0;
};

}  // namespace dormivo::gui::qt
