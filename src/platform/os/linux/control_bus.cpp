// SPDX-License-Identifier: MIT
#include "platform/os/linux/control_bus.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace dormivo::os {

namespace {

constexpr int kCallTimeoutMs = 5000;
constexpr int kUsageStatus = 2;
constexpr int kRefusedStatus = 4;
constexpr int kBusFailedStatus = 1;

// The error names that carry an exit status other than "done".
struct StatusError {
    int status;
    const char* name;
};
constexpr StatusError kStatusErrors[] = {
    {kUsageStatus, "io.dormivo.Dormivo1.Error.Usage"},
    {kRefusedStatus, "io.dormivo.Dormivo1.Error.Refused"},
};
constexpr const char* kFailedError = "io.dormivo.Dormivo1.Error.Failed";

constexpr const char* kIntrospection = R"(  <interface name="io.dormivo.Dormivo1">
    <method name="StartCount">
      <arg name="duration" type="s" direction="in"/>
      <arg name="action" type="s" direction="in"/>
    </method>
    <method name="StartTiming">
      <arg name="time" type="s" direction="in"/>
      <arg name="date" type="s" direction="in"/>
      <arg name="action" type="s" direction="in"/>
    </method>
    <method name="Stop"/>
    <method name="Status">
      <arg name="status" type="s" direction="out"/>
    </method>
    <signal name="Changed">
      <arg name="status" type="s"/>
    </signal>
  </interface>
)";

QString ErrorNameOf(int status) {
    for (const StatusError& error : kStatusErrors)
        if (error.status == status) return QString::fromLatin1(error.name);
    return QString::fromLatin1(kFailedError);
}

int StatusOfError(const QString& name) {
    for (const StatusError& error : kStatusErrors)
        if (name == QLatin1String(error.name)) return error.status;
    return kBusFailedStatus;
}

}  // namespace

class ControlBusService::Object : public QDBusVirtualObject {
public:
    explicit Object(ControlBusHandler handler) : handler_(std::move(handler)) {}

    QString introspect(const QString&) const override {
        return QString::fromLatin1(kIntrospection);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        if (message.interface() != QLatin1String(kControlBusInterface) &&
            !message.interface().isEmpty())
            return false;
        // The session bus lets only its user in; a bus set up to let others
        // in still does not hand them this program.
        QDBusConnectionInterface* bus = connection.interface();
        if (!bus || bus->serviceUid(message.service()).value() != ::getuid()) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                         QStringLiteral("not the program's user")));
            return true;
        }
        std::vector<std::string> params;
        for (const QVariant& argument : message.arguments()) {
            if (argument.metaType() != QMetaType::fromType<QString>()) {
                connection.send(message.createErrorReply(
                    QDBusError::InvalidArgs, QStringLiteral("every argument is a string")));
                return true;
            }
            params.push_back(argument.toString().toStdString());
        }
        const ControlBusAnswer answer = handler_(message.member().toStdString(), params);
        const QString text = QString::fromStdString(answer.text);
        if (answer.status != 0)
            connection.send(message.createErrorReply(ErrorNameOf(answer.status), text));
        else if (message.member() == QLatin1String("Status"))
            connection.send(message.createReply(text));
        else
            connection.send(message.createReply());
        return true;
    }

private:
    ControlBusHandler handler_;
};

ControlBusService::ControlBusService(QDBusConnection bus, ControlBusHandler handler)
    : bus_(std::move(bus)), object_(std::make_unique<Object>(std::move(handler))) {
    if (!bus_.isConnected()) return;
    if (!bus_.registerVirtualObject(QString::fromLatin1(kControlBusPath), object_.get())) return;
    if (!bus_.registerService(QString::fromLatin1(kControlBusName))) {
        bus_.unregisterObject(QString::fromLatin1(kControlBusPath));
        return;
    }
    registered_ = true;
}

ControlBusService::~ControlBusService() {
    if (!registered_) return;
    bus_.unregisterService(QString::fromLatin1(kControlBusName));
    bus_.unregisterObject(QString::fromLatin1(kControlBusPath));
}

void ControlBusService::EmitChanged(const std::string& statusJson) {
    if (!registered_) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kControlBusPath),
                                                     QString::fromLatin1(kControlBusInterface),
                                                     QStringLiteral("Changed"));
    signal << QString::fromStdString(statusJson);
    bus_.send(signal);
}

std::optional<ControlBusAnswer> CallControlBus(const QDBusConnection& bus,
                                               const std::string& method,
                                               const std::vector<std::string>& params) {
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kControlBusName), QString::fromLatin1(kControlBusPath),
        QString::fromLatin1(kControlBusInterface), QString::fromStdString(method));
    for (const std::string& param : params) call << QString::fromStdString(param);
    // Not started by the bus: only a running program answers.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QList<QVariant> values = reply.arguments();
        return ControlBusAnswer{
            0, values.isEmpty() ? std::string() : values[0].toString().toStdString()};
    }
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return std::nullopt;
    return ControlBusAnswer{StatusOfError(reply.errorName()), reply.errorMessage().toStdString()};
}

}  // namespace dormivo::os
