// D-Bus calls with a bounded wait: synchronous ones for services that answer
// at once (the bus itself, the desktop's), made without running the event
// loop; asynchronous ones for services that may keep the caller waiting
// (logind), answered from the event loop while the program goes on.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace dormivo::os::dbus {

inline constexpr int kCallTimeoutMs = 3000;

struct Method {
    QString service;
    QString path;
    QString interface;
    QString name;
};

// The reply's values, or the error the bus or the service answered.
struct Reply {
    bool ok = false;
    QVariantList values;
    QString errorName;
    QString errorMessage;
};

Reply Call(const QDBusConnection& bus, const Method& method, const QVariantList& args = {});

// Sends the call and returns at once; WhenAnswered hears the reply.
QDBusPendingCall Send(const QDBusConnection& bus, const Method& method,
                      const QVariantList& args = {});

// The reply of a call that has finished.
Reply ReplyOf(const QDBusPendingCall& finished);

// Runs then with the call's reply (or the error that ended it, a timeout
// included) from the event loop, also when it has come already; never
// once context is gone.
void WhenAnswered(const QDBusPendingCall& call, QObject& context,
                  std::function<void(const Reply&)> then);

// True when some process owns the name on that bus right now.
bool HasOwner(const QDBusConnection& bus, const QString& service);

Reply SetProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& property, const QVariant& value);

}  // namespace dormivo::os::dbus
