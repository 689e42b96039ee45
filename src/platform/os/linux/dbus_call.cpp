/*
 * Turns a Method and its arguments into a D-Bus message and the answer, good or bad, into a Reply,
 * so callers handle errors in one form. Call waits for the answer in place, while Send returns a
 * pending call that WhenAnswered or ReplyOf turns into a Reply later. Both give up after
 * kCallTimeoutMs, and a timeout arrives as an ordinary error.
 */
#include "platform/os/linux/dbus_call.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>

namespace dormivo::os::dbus {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage MethodCall(const Method& method, const QVariantList& args) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(method.service, method.path, method.interface, method.name);
    message.setArguments(args);
    return message;
}

Reply FromAnswer(const QDBusMessage& answer) {
    Reply reply;
    if (answer.type() == QDBusMessage::ReplyMessage) {
        reply.ok = true;
        reply.values = answer.arguments();
    } else {
        reply.errorName = answer.errorName();
        reply.errorMessage = answer.errorMessage();
    }
    return reply;
}

}  // namespace

Reply Call(const QDBusConnection& bus, const Method& method, const QVariantList& args) {
    // Block mode waits without processing events, so no handler of ours can
    // run in the middle of a power request.
    return FromAnswer(bus.call(MethodCall(method, args), QDBus::Block, kCallTimeoutMs));
}

QDBusPendingCall Send(const QDBusConnection& bus, const Method& method, const QVariantList& args) {
    return bus.asyncCall(MethodCall(method, args), kCallTimeoutMs);
}

Reply ReplyOf(const QDBusPendingCall& finished) { return FromAnswer(finished.reply()); }

void WhenAnswered(const QDBusPendingCall& call, QObject& context,
                  std::function<void(const Reply&)> then) {
    // The watcher is a child of context, so it is destroyed along with it and then is not run any
    // more.
    auto* watcher = new QDBusPendingCallWatcher(call, &context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context,
                     [then = std::move(then)](QDBusPendingCallWatcher* finished) {
                         // The watcher is still emitting its signal here, so it may not be deleted
                         // directly; deleteLater keeps it valid for ReplyOf below.
                         finished->deleteLater();
                         then(ReplyOf(*finished));
                     });
}

bool HasOwner(const QDBusConnection& bus, const QString& service) {
    const Reply reply =
        Call(bus,
             {QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner")},
             {service});
    // A failed call also counts as no owner, so false does not prove that the name is free.
    return reply.ok && reply.values.value(0).toBool();
}

Reply SetProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& property, const QVariant& value) {
    // Set expects its value as a variant, hence the QDBusVariant around it.
    return Call(bus, {service, path, kPropertiesInterface, QStringLiteral("Set")},
                {interface, property, QVariant::fromValue(QDBusVariant(value))});
}

}  // namespace dormivo::os::dbus
