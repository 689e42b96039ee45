// Synchronous D-Bus calls with a bounded wait, made on the calling thread.
// Power requests come from a timer tick or a menu command; they must neither
// run the event loop again nor hang the program when a service is stuck.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QVariant>
#include <QVariantList>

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

// A call sent now whose reply is read later, when it has usually come in.
class PendingCall {
public:
    PendingCall(const QDBusConnection& bus, const Method& method, const QVariantList& args = {});
    // The reply; waits for it (with the same bound, running no events) if
    // it has not come yet.
    Reply Take();

private:
    QDBusPendingCall call_;
};

// True when some process owns the name on that bus right now.
bool HasOwner(const QDBusConnection& bus, const QString& service);

// values[0] holds the property's value itself.
Reply GetProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& property);

Reply SetProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& property, const QVariant& value);

}  // namespace dormivo::os::dbus
