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

    // clicked: the user clicked a notification of ours; button: one of its
    // buttons, by its place.
    DesktopNotifications(std::function<void()> clicked, std::function<void(int)> button);

    // Sends the notification, replacing the one shown before, with buttons
    // where the service shows any (it says "actions" among its
    // capabilities). Never waits for the service: when it turns out not to
    // run, fallback is called instead.
    void Show(const QString& title, const QString& text, Kind kind, int timeoutMs,
              const QStringList& buttons, std::function<void()> fallback);

private slots:
    // The bus finds this by name (QtDBus signals reach slots only).
    void OnActionInvoked(uint id, const QString& action);

private:
    void AskCapabilities();

    std::function<void()> clicked_;
    std::function<void(int)> button_;
    uint lastId_ = 0;
    bool showsButtons_ = false;
};

}  // namespace dormivo::gui::qt
