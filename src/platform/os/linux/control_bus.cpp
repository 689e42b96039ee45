// SPDX-License-Identifier: MIT
#include "platform/os/linux/control_bus.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <span>

#include "platform/os/linux/desktop_session_id.h"

namespace dormivo::os {

namespace {

// An answer with status 0 travels as a plain reply, so 0 has no constant here. Status 3 has none
// either and falls back to the Failed name if it is ever turned into an error.
constexpr int kUsageStatus = 2;
constexpr int kRefusedStatus = 4;
constexpr int kFailedStatus = 1;

// The error names that carry an exit status other than "done".
struct StatusError {
    int status;
    const char* name;
};
// Read in both directions, by status and by name, so each status and each name must stay unique.
// ControlBusErrorName also relies on the Failed row being at index 2; a new row belongs after it.
constexpr StatusError kStatusErrors[] = {
    {kUsageStatus, "io.dormivo.Dormivo1.Error.Usage"},
    {kRefusedStatus, "io.dormivo.Dormivo1.Error.Refused"},
    {kFailedStatus, "io.dormivo.Dormivo1.Error.Failed"},
};

// The included file must expand to a string literal, which becomes part of the program at compile
// time; nothing is read from disk when it runs.
constexpr const char* kIntrospection =
#include "io.dormivo.Dormivo1.xml.inc"
    ;

// Each member and the signature of its arguments.
struct Member {
    const char* name;
    const char* signature;
};
// handleMessage compares a call's signature with these texts before it touches the arguments. In
// "asx" the words are a string array and the deadline a 64-bit integer; a changed signature needs
// the matching change where the arguments are unpacked.
constexpr Member kMembers[] = {
    {"StartCount", "ss"}, {"StartTiming", "sss"}, {"StartDaily", "sss"}, {"StartWhenEnds", "ss"},
    {"Stop", ""},         {"Status", ""},         {"Run", "asx"},
};
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr Member kPropertyMembers[] = {{"Get", "ss"}, {"GetAll", "s"}, {"Set", "ssv"}};

// The read-only properties: the status's facts (a null as an empty text).
QVariantMap PropertiesOf(const std::string& statusJson) {
    const QJsonObject status =
        QJsonDocument::fromJson(QByteArray::fromStdString(statusJson)).object();
    QVariantMap properties;
    properties[QStringLiteral("Version")] = status[QLatin1String("version")].toInt();
    properties[QStringLiteral("Running")] = status[QLatin1String("running")].toBool();
    properties[QStringLiteral("Mode")] = status[QLatin1String("mode")].toString();
    properties[QStringLiteral("Action")] = status[QLatin1String("action")].toString();
    properties[QStringLiteral("Target")] = status[QLatin1String("target")].toString();
    properties[QStringLiteral("DryRun")] = status[QLatin1String("dry_run")].toBool();
    properties[QStringLiteral("Pid")] =
        static_cast<qlonglong>(status[QLatin1String("pid")].toInteger());
    // The days of a daily task ("mon-fri"; the next one is Target), and the
    // name of the process waited for; empty when none.
    QString days;
    // Looking up a key in a null or missing "daily" gives an undefined value and so an empty
    // array, which leaves days empty. Two days "mon" and "tue" become "mon,tue".
    for (const QJsonValue day : status[QLatin1String("daily")][QLatin1String("days")].toArray())
        days += (days.isEmpty() ? QString() : QStringLiteral(",")) + day.toString();
    properties[QStringLiteral("Daily")] = days;
    properties[QStringLiteral("WaitingFor")] =
        status[QLatin1String("waiting_for")][QLatin1String("name")].toString();
    return properties;
}

}  // namespace

const char* ControlBusIntrospection() { return kIntrospection; }

// A status without a row, such as 3, gets the Failed name, so the way back through
// ControlBusStatusOfError gives 1 and not 3.
QString ControlBusErrorName(int status) {
    for (const StatusError& error : kStatusErrors)
        if (error.status == status) return QString::fromLatin1(error.name);
    return QString::fromLatin1(kStatusErrors[2].name);
}

// Errors that the bus or QtDBus raise under their own names, a timeout or a denied access for
// instance, match no row and count as status 1.
int ControlBusStatusOfError(const QString& errorName) {
    for (const StatusError& error : kStatusErrors)
        if (errorName == QLatin1String(error.name)) return error.status;
    return kFailedStatus;
}

// The object QtDBus hands incoming calls to. handleMessage checks a call in a fixed order:
// interface, member, signature, caller, handler. The later steps index the arguments and call the
// handler without checking again, so they depend on that order.
class ControlBusService::Object : public QDBusVirtualObject {
public:
    explicit Object(std::string sessionId) : sessionId_(std::move(sessionId)) {}

    void SetHandler(ControlBusHandler handler) { handler_ = std::move(handler); }

    QString introspect(const QString&) const override { return QString::fromUtf8(kIntrospection); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        const bool properties = message.interface() == QLatin1String(kPropertiesInterface);
        // A D-Bus caller may leave the interface out; such a call is looked up among the program's
        // own members, so a bare "Get" is an unknown method. Returning false leaves other
        // interfaces, introspection among them, to QtDBus.
        if (message.interface() != QLatin1String(kControlBusInterface) &&
            !message.interface().isEmpty() && !properties)
            return false;
        // Returns true because an error reply is an answer too: with false QtDBus would go on
        // handling a message that has already been answered.
        auto refuse = [&](QDBusError::ErrorType type, const QString& text) {
            connection.send(message.createErrorReply(type, text));
            return true;
        };
        const Member* member = nullptr;
        // The two tables differ in length and so in type; the spans give both branches of the
        // choice one type to loop over.
        for (const Member& candidate : properties ? std::span<const Member>(kPropertyMembers)
                                                  : std::span<const Member>(kMembers))
            if (message.member() == QLatin1String(candidate.name)) member = &candidate;
        if (!member)
            return refuse(QDBusError::UnknownMethod,
                          QStringLiteral("no method %1 in %2")
                              .arg(message.member(), QLatin1String(kControlBusInterface)));
        // D-Bus signatures are compared as whole texts, so a match settles both the number and the
        // types of the arguments. That is what allows arguments[0] and arguments[1] to be read
        // below without a size check.
        if (message.signature() != QLatin1String(member->signature))
            return refuse(
                QDBusError::InvalidArgs,
                QStringLiteral("%1 takes (%2), not (%3)")
                    .arg(message.member(), QLatin1String(member->signature), message.signature()));
        // The session bus lets only its user in; a bus set up to let others
        // in still does not hand them this program, nor does a bus that
        // two desktop sessions share hand it the other session's callers.
        QDBusConnectionInterface* bus = connection.interface();
        // For an incoming message service() is the sender's unique name, which the bus assigns.
        // The user and process ids are asked of the bus and not taken from the message, and each
        // question waits for the bus's answer.
        if (!bus || bus->serviceUid(message.service()).value() != ::getuid())
            return refuse(QDBusError::AccessDenied, QStringLiteral("not the program's user"));
        if (!sessionId_.empty()) {
            const std::string callerSession =
                DesktopSessionIdOf(bus->servicePid(message.service()).value());
            // A caller without a session id is let through, so a cron job of the same user can
            // still give commands. With ids "2" here and "3" there the call is refused.
            if (!callerSession.empty() && callerSession != sessionId_)
                return refuse(QDBusError::AccessDenied,
                              QStringLiteral("the caller belongs to another desktop session"));
        }
        // Covers the property calls too, since AnswerProperties calls handler_ without a check and
        // an empty std::function throws when called.
        if (!handler_)
            return refuse(QDBusError::Failed, QStringLiteral("the program is not ready"));
        if (properties) return AnswerProperties(message, connection);
        std::vector<std::string> params;
        std::int64_t deadline = 0;
        const QList<QVariant> arguments = message.arguments();
        // Run's first argument is a list and has to be unpacked word by word; the other members
        // take plain strings, which are passed on in their order with a deadline of 0.
        if (message.member() == QLatin1String(kControlBusRun)) {
            for (const QString& word : arguments[0].toStringList())
                params.push_back(word.toStdString());
            deadline = arguments[1].toLongLong();
        } else {
            for (const QVariant& argument : arguments)
                params.push_back(argument.toString().toStdString());
        }
        // The handler runs inside this call, and the reply is sent after it returns, so a slow
        // handler holds up the event loop.
        const ControlBusAnswer answer = handler_(message.member().toStdString(), params, deadline);
        const QString text = QString::fromStdString(answer.text);
        if (answer.status != 0)
            connection.send(message.createErrorReply(ControlBusErrorName(answer.status), text));
        else if (message.member() == QLatin1String("Status") ||
                 message.member() == QLatin1String(kControlBusRun))
            connection.send(message.createReply(text));
        else
            connection.send(message.createReply());
        return true;
    }

private:
    // Get, GetAll and Set of the read-only properties.
    bool AnswerProperties(const QDBusMessage& message, const QDBusConnection& connection) {
        const QList<QVariant> arguments = message.arguments();
        // The first argument of all three property members is the interface name, so one check
        // serves them all.
        if (arguments[0].toString() != QLatin1String(kControlBusInterface)) {
            connection.send(message.createErrorReply(
                QDBusError::UnknownInterface,
                QStringLiteral("no interface %1 here").arg(arguments[0].toString())));
            return true;
        }
        if (message.member() == QLatin1String("Set")) {
            connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                QStringLiteral("the properties are read-only; use the methods")));
            return true;
        }
        // The properties are not stored: each read asks the handler for a fresh status, as a
        // Status call does, and uses its text whatever the status number.
        const QVariantMap all = PropertiesOf(handler_("Status", {}, 0).text);
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant::fromValue(all)));
            return true;
        }
        const QString name = arguments[1].toString();
        if (!all.contains(name)) {
            connection.send(message.createErrorReply(QDBusError::UnknownProperty,
                                                     QStringLiteral("no property %1").arg(name)));
            return true;
        }
        // Get's result is declared as a variant, so the value is wrapped in QDBusVariant; a bare
        // value would go out under its own type.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all[name]))));
        return true;
    }

    std::string sessionId_;
    ControlBusHandler handler_;
};

// Takes the object path first and the name second, so that whoever finds the program by its name
// finds the object there too. A failure on the way returns early with registered_ still false,
// which turns EmitChanged and the destructor's clean-up into no-ops.
ControlBusService::ControlBusService(QDBusConnection bus, std::string sessionId)
    : bus_(std::move(bus)), object_(std::make_unique<Object>(sessionId)) {
    if (!bus_.isConnected()) {
        unavailable_ = ControlBusUnavailable::NoBus;
        return;
    }
    if (!bus_.registerVirtualObject(QString::fromLatin1(kControlBusPath), object_.get())) {
        unavailable_ = ControlBusUnavailable::HeldElsewhere;
        return;
    }
    const QString own = QString::fromStdString(VerbBusName(sessionId));
    if (!bus_.registerService(own)) {
        // The destructor will skip its clean-up in this case, so the path is given back here,
        // before object_ goes away.
        bus_.unregisterObject(QString::fromLatin1(kControlBusPath));
        unavailable_ = ControlBusUnavailable::HeldElsewhere;
        return;
    }
    names_.push_back(own);
    // The plain name too, while no other session's program has it: the
    // name of the bus's activation file and of people's own calls.
    const QString plain = QString::fromLatin1(kControlBusName);
    // Without a session id both names are the same and one registration is enough. Failing to get
    // the plain name is no error: the session's own name already makes the program reachable.
    if (own != plain && bus_.registerService(plain)) names_.push_back(plain);
    registered_ = true;
}

ControlBusService::~ControlBusService() {
    if (!registered_) return;
    // Names go first, so that new callers stop finding the program before its object disappears.
    // The object is unregistered while object_ still exists, as members are destroyed after this
    // body.
    for (const QString& name : names_) bus_.unregisterService(name);
    bus_.unregisterObject(QString::fromLatin1(kControlBusPath));
}

void ControlBusService::SetHandler(ControlBusHandler handler) {
    object_->SetHandler(std::move(handler));
}

void ControlBusService::EmitChanged(const std::string& statusJson) {
    if (!registered_) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kControlBusPath),
                                                     QString::fromLatin1(kControlBusInterface),
                                                     QStringLiteral("Changed"));
    signal << QString::fromStdString(statusJson);
    bus_.send(signal);
    // The same change as the properties' standard signal.
    QDBusMessage changed = QDBusMessage::createSignal(QString::fromLatin1(kControlBusPath),
                                                      QString::fromLatin1(kPropertiesInterface),
                                                      QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the names that became invalid. The
    // whole set of properties is sent, including those that kept their value, so the last list is
    // empty.
    changed << QString::fromLatin1(kControlBusInterface)
            << QVariant::fromValue(PropertiesOf(statusJson)) << QStringList();
    bus_.send(changed);
}

}  // namespace dormivo::os
