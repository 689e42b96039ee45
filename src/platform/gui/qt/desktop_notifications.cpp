/*
 * Sends notifications over the session bus and turns the service's answers into callbacks. All
 * calls are asynchronous, their replies arriving through the event loop. lastId_ ties the parts
 * together: the reply to Show stores it, the next Show sends it as the notification to replace,
 * and OnActionInvoked accepts only actions that carry it. showsButtons_ stays false until the
 * service has answered the question about its capabilities, so a notification sent earlier goes
 * out without buttons.
 */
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

// Plain falls to the default and gets an empty name, which asks for no particular icon.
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

// A button's action key: its place among the buttons.
const QString kButtonKey = QStringLiteral("button-");
DesktopNotifications::DesktopNotifications(std::function<void()> clicked,
                                           std::function<void(int)> button)
    : clicked_(std::move(clicked)), button_(std::move(button)) {
    // The slot is looked up by this text at run time, so name and parameter types must stay in
    // step with OnActionInvoked; the compiler does not check them.
    QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                          QStringLiteral("ActionInvoked"), this,
                                          SLOT(OnActionInvoked(uint, QString)));
    AskCapabilities();
}

void DesktopNotifications::AskCapabilities() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("GetCapabilities"));
    // Asking about capabilities is no reason to start the service.
    call.setAutoStartService(false);
    // As a child of this object the watcher dies with it, so a late reply cannot reach a destroyed
    // object.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<QStringList> reply = *finished;
                finished->deleteLater();
                // An error counts as no buttons.
                showsButtons_ =
                    !reply.isError() && reply.value().contains(QStringLiteral("actions"));
            });
}

void DesktopNotifications::Show(const QString& title, const QString& text, Kind kind, int timeoutMs,
                                const QStringList& buttons, std::function<void()> fallback) {
    // Without a bus the fallback runs before Show returns; after a failed call it runs later, from
    // the event loop. The caller must be ready for both, and fallback must not be empty.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The urgency is wrapped as uchar because the service expects a byte; a plain int would travel
    // as another D-Bus type.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("io.dormivo.Dormivo")},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    // "default" makes a click on the notification itself report back.
    QStringList actions{QStringLiteral("default"), QString()};
    // The list is flat, key then label. Buttons "Take" and "Skip" give: default, an empty label,
    // button-0, Take, button-1, Skip.
    if (showsButtons_) {
        for (int i = 0; i < buttons.size(); ++i)
            actions << kButtonKey + QString::number(i) << buttons[i];
    }
    // Order and types of the arguments are set by the Notify method. lastId_ is 0 before the first
    // success, which means that nothing is replaced.
    call << QStringLiteral("Dormivo") << lastId_ << IconName(kind) << title << text << actions
         << hints << timeoutMs;
    // A service that is not running is answered by the bus at once; nothing
    // is ever started for us (no activation wait).
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, fallback = std::move(fallback)](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                // Any error leads to the fallback and leaves lastId_ as it was; only a success
                // brings a new id.
                if (reply.isError())
                    fallback();
                else
                    lastId_ = reply.value();
            });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    // The signal also arrives for other programs' notifications, so any id but the latest of ours
    // is ignored.
    if (id != lastId_) return;
    if (action == QStringLiteral("default")) {
        if (clicked_) clicked_();
    } else if (action.startsWith(kButtonKey) && button_) {
        bool isNumber = false;
        // Reverses the key built in Show: "button-1" leaves "1", index 1. A key with no number
        // after the prefix is dropped.
        const int index = action.mid(kButtonKey.size()).toInt(&isNumber);
        if (isNumber) button_(index);
    }
}

}  // namespace dormivo::gui::qt
