/*
 * Runs python3-dbusmock as a child process on a private bus and reads back the calls it was sent.
 * Logind and Object just assemble the command line; Start launches the process and polls the bus
 * until the name has an owner, and only after that can Control and AddMethod reach the mock. Calls
 * come back through the log file, read on from the offset in logRead_, so TakeCalls and
 * TakeLogEntries share one position and an entry taken by one is gone for the other.
 */
#include "integration/dbus_mock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace dormivo::test {

namespace {

// Not the interpreter first on PATH: python3-dbusmock is installed for
// Debian's own.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 3000;

int mockCount = 0;  // names each mock's log file

// Polls at 5 ms intervals until the name's ownership matches owned. A given process that has ended
// cuts the wait short; the destructor passes nullptr because its process has ended by then, which
// would stop the wait at the first look.
bool WaitForOwner(const QDBusConnection& bus, const QString& name, bool owned,
                  const QProcess* process) {
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (os::dbus::HasOwner(bus, name) == owned) return true;
        if (process != nullptr && process->state() == QProcess::NotRunning) return false;
        QThread::msleep(5);
    }
    return false;
}

}  // namespace

QString DBusMock::WhyUnavailable() {
    if (!QFileInfo(kPython).isExecutable())
        return QStringLiteral("%1 is missing (Debian packages python3, python3-dbusmock)")
            .arg(kPython);
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    // An import that fails makes Python exit with a non-zero code; a probe that cannot start or
    // hangs makes waitForFinished return false.
    if (!probe.waitForFinished(kStartTimeoutMs) || probe.exitCode() != 0)
        return QStringLiteral(
                   "python3-dbusmock is not installed for %1: install the Debian package "
                   "python3-dbusmock (bash scripts/install-deps.sh --test)")
            .arg(kPython);
    return {};
}

DBusMock DBusMock::Logind(const PrivateBuses& buses, const QString& parametersJson) {
    QStringList arguments = {QStringLiteral("--system"), QStringLiteral("--template"),
                             QStringLiteral("logind")};
    if (!parametersJson.isEmpty()) arguments << QStringLiteral("--parameters") << parametersJson;
    return DBusMock(buses, Bus::System, QStringLiteral("org.freedesktop.login1"),
                    QStringLiteral("/org/freedesktop/login1"), arguments);
}

DBusMock DBusMock::Object(const PrivateBuses& buses, Bus bus, const QString& name,
                          const QString& path, const QString& interface) {
    return DBusMock(buses, bus, name, path,
                    {bus == Bus::System ? QStringLiteral("--system") : QStringLiteral("--session"),
                     name, path, interface});
}

DBusMock::DBusMock(const PrivateBuses& buses, Bus bus, QString name, QString path,
                   QStringList arguments)
    : buses_(&buses),
      bus_(bus),
      name_(std::move(name)),
      path_(std::move(path)),
      arguments_(std::move(arguments)),
      logPath_(buses.Folder() + QStringLiteral("/mock-%1.log").arg(++mockCount)),
      process_(std::make_unique<QProcess>()) {}

DBusMock::~DBusMock() {
    // process_ is null in a mock that was moved from, so only the object that now holds the
    // process stops it.
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->terminate();
    if (!process_->waitForFinished(kStopTimeoutMs)) {
        process_->kill();
        process_->waitForFinished(kStopTimeoutMs);
    }
    // The next mock of the same name must not meet this one on its way out.
    WaitForOwner(Connection(), name_, false, nullptr);
}

bool DBusMock::Start(QString& error) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child finds its buses through these two variables, so without them it would look for the
    // machine's own. This process's environment stays as it is.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), buses_->SystemAddress());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), buses_->SessionAddress());
    process_->setProcessEnvironment(environment);
    process_->setStandardErrorFile(logPath_ + QStringLiteral(".err"));
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->start(kPython, QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                         QStringLiteral("--logfile"), logPath_} +
                                 arguments_);
    // Passing the process lets a mock that dies at once fail here without using up the 10 s.
    if (WaitForOwner(Connection(), name_, true, process_.get())) return true;

    QFile errors(logPath_ + QStringLiteral(".err"));
    errors.open(QIODevice::ReadOnly);
    error = QStringLiteral("the mock of %1 did not start: %2").arg(name_, errors.readAll());
    return false;
}

os::dbus::Reply DBusMock::Control(const QString& method, const QVariantList& args) const {
    return os::dbus::Call(Connection(), {name_, path_, kMockInterface, method}, args);
}

bool DBusMock::AddMethod(const QString& name, const QString& inSignature,
                         const QString& outSignature, const QString& code) const {
    return Control(QStringLiteral("AddMethod"), {QString(), name, inSignature, outSignature, code})
        .ok;
}

std::vector<DBusMock::LogEntry> DBusMock::TakeLogEntries() {
    std::vector<LogEntry> entries;
    QFile log(logPath_);
    // A log that is not there yet yields no entries and leaves the offset alone.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(logRead_)) return entries;
    while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        // The first space parts time from call: "12.345 PowerOff False" becomes 12.345 and
        // "PowerOff False".
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space > 0) entries.push_back({line.left(space).toDouble(), line.mid(space + 1)});
    }
    logRead_ = log.pos();
    return entries;
}

QStringList DBusMock::TakeCalls() {
    QStringList calls;
    for (const LogEntry& entry : TakeLogEntries()) {
        const QString& call = entry.call;
        // The space after each word matters: "GetSessionByPID 42" is a real call and stays in the
        // list.
        if (call.startsWith(QLatin1String("Get ")) || call.startsWith(QLatin1String("GetAll ")) ||
            call.startsWith(QLatin1String("emit ")))
            continue;
        calls << call;
    }
    return calls;
}

QDBusConnection DBusMock::Connection() const {
    return bus_ == Bus::System ? buses_->System() : buses_->Session();
}

}  // namespace dormivo::test
