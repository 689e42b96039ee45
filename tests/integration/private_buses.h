// A "system" and a "session" D-Bus daemon of the test's own, on sockets in a
// fresh temporary folder, with no service activation: whatever answers on
// them was started by the test. Never the machine's buses.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace dormivo::test {

class PrivateBuses {
public:
    PrivateBuses();
    ~PrivateBuses();
    PrivateBuses(const PrivateBuses&) = delete;
    PrivateBuses& operator=(const PrivateBuses&) = delete;

    // Starts both daemons; false with a reason when either failed.
    bool Start(QString& error);

    QString SystemAddress() const { return systemAddress_; }
    QString SessionAddress() const { return sessionAddress_; }
    QString Folder() const { return folder_.path(); }

    // True only for the address of a bus started here.
    bool IsOurs(const QString& address) const;

    // Connections of the test's own to the two buses.
    QDBusConnection System() const;
    QDBusConnection Session() const;

private:
    bool StartDaemon(const QString& name, QProcess& daemon, QString& address, QString& error);

    QTemporaryDir folder_;
    QProcess systemDaemon_;
    QProcess sessionDaemon_;
    QString systemAddress_;
    QString sessionAddress_;
};

}  // namespace dormivo::test
