#include "platform/gui/qt/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace dormivo::gui::qt {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QString IconName(DesktopNotifications::Kind kind) {
    switch (kind) {
        case DesktopNotifications::Kind::Information:
            return QStringLiteral("dialog-information");
        case DesktopNotifications::Kind::Warning:
            return QStringLiteral("dialog-warning");
        case DesktopNotifications::Kind::Error:
            return QStringLiteral("dialog-error");
        default:
            return QString();
    }
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::function<void()> clicked)
    : clicked_(std::move(clicked)) {
    QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                          QStringLiteral("ActionInvoked"), this,
                                          SLOT(OnActionInvoked(uint, QString)));
}

void DesktopNotifications::Show(const QString& title, const QString& text, Kind kind, int timeoutMs,
                                std::function<void()> fallback) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("io.dormivo.Dormivo")},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    // "default" makes a click on the notification itself report back.
    call << QStringLiteral("Dormivo") << lastId_ << IconName(kind) << title << text
         << QStringList{QStringLiteral("default"), QString()} << hints << timeoutMs;
    // A service that is not running is answered by the bus at once; nothing
    // is ever started for us (no activation wait).
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, fallback = std::move(fallback)](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                if (reply.isError())
                    fallback();
                else
                    lastId_ = reply.value();
            });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    if (id == lastId_ && action == QStringLiteral("default") && clicked_) clicked_();
}

}  // namespace dormivo::gui::qt
