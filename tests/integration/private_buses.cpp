/*
 * Runs two dbus-daemon processes, each from a configuration written into the object's temporary
 * folder, and hands out connections to them. Start launches the system bus and then the session
 * bus, and takes each address from the line the daemon prints. Those stored addresses are what
 * IsOurs compares with and what System and Session connect to, so Start must succeed before the
 * connections are of use. The destructor closes the connections before it stops the daemons.
 */
#include "integration/private_buses.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dormivo::test {

namespace {

// Applied separately to the launch and to the first output, so one daemon can take up to 10
// seconds to be given up.
constexpr int kStartTimeoutMs = 5000;
const QString kSystemConnection = QStringLiteral("dormivo-test-system");
const QString kSessionConnection = QStringLiteral("dormivo-test-session");

// No <servicedir>: a call to a name nobody owns must fail, never start a
// service installed on the machine.
QString BusConfiguration(const QString& socketPath) {
    // The socket path replaces %1. The policy lets a client own whatever name it asks for, which a
    // mock needs to take the name of a system service.
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:path=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(socketPath);
}

// Asks politely first and kills after 2 seconds, so it blocks for about 4 seconds at worst. A
// process that was never started counts as not running and returns at once.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

}  // namespace

PrivateBuses::PrivateBuses() = default;

PrivateBuses::~PrivateBuses() {
    QDBusConnection::disconnectFromBus(kSystemConnection);
    QDBusConnection::disconnectFromBus(kSessionConnection);
    // The daemons are stopped while their folder still exists: folder_ is declared before the
    // processes, so it is destroyed after them.
    Stop(systemDaemon_);
    Stop(sessionDaemon_);
}

bool PrivateBuses::Start(QString& error) {
    if (!folder_.isValid()) {
        error = QStringLiteral("no temporary folder: ") + folder_.errorString();
        return false;
    }
    // If the system bus fails, the session bus is not tried and error keeps the first reason. If
    // only the second fails, the first keeps running until the destructor.
    return StartDaemon(QStringLiteral("system"), systemDaemon_, systemAddress_, error) &&
           StartDaemon(QStringLiteral("session"), sessionDaemon_, sessionAddress_, error);
}

bool PrivateBuses::StartDaemon(const QString& name, QProcess& daemon, QString& address,
                               QString& error) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        error = QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
        return false;
    }
    const QString configPath = folder_.filePath(name + QStringLiteral(".conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(BusConfiguration(folder_.filePath(name + QStringLiteral("_bus"))).toUtf8()) <
            0) {
        error = QStringLiteral("cannot write ") + configPath;
        return false;
    }
    // Closing flushes the text to disk, which has to happen before the daemon reads it.
    config.close();

    daemon.setStandardErrorFile(folder_.filePath(name + QStringLiteral("-daemon.err")));
    // Without forking, the daemon stays the child that QProcess can stop. The address printed on
    // standard output also serves as the sign that the bus is listening, which is what
    // waitForReadyRead waits for.
    daemon.start(program, {QStringLiteral("--config-file=") + configPath,
                           QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(kStartTimeoutMs) || !daemon.waitForReadyRead(kStartTimeoutMs)) {
        error =
            QStringLiteral("the private %1 bus did not start: %2").arg(name, daemon.errorString());
        return false;
    }
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    // The printed address carries more than the path, such as a guid, so only its start is
    // checked. The closing slash keeps a folder /tmp/ab from passing for /tmp/a.
    if (!address.startsWith(QStringLiteral("unix:path=") + folder_.path() + QLatin1Char('/'))) {
        error = QStringLiteral("the private %1 bus printed an unexpected address: %2")
                    .arg(name, address);
        return false;
    }
    return true;
}

// Both stored addresses are empty before Start, so without the first test an unset variable would
// match them.
bool PrivateBuses::IsOurs(const QString& address) const {
    return !address.isEmpty() && (address == systemAddress_ || address == sessionAddress_);
}

QDBusConnection PrivateBuses::System() const {
    // Qt keeps connections by name, so a repeated call gives the connection already open under
    // this name.
    return QDBusConnection::connectToBus(systemAddress_, kSystemConnection);
}

QDBusConnection PrivateBuses::Session() const {
    return QDBusConnection::connectToBus(sessionAddress_, kSessionConnection);
}

}  // namespace dormivo::test
