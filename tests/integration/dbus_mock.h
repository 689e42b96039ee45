// One python3-dbusmock process on a private bus, run by Debian's own
// /usr/bin/python3 (the one the python3-dbusmock package serves), with its
// call log in a file. Stopped, and its name released, when destroyed.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "integration/private_buses.h"
#include "platform/os/linux/dbus_call.h"

namespace dormivo::test {

class DBusMock {
public:
    enum class Bus { System, Session };

    struct LogEntry {
        double time;   // seconds since the epoch, to the millisecond
        QString call;  // e.g. `PowerOff False` or `LockSession "c1"`
    };

    // Empty when python3-dbusmock can be run; otherwise what is missing.
    static QString WhyUnavailable();

    // A mock of logind (its template), with template parameters as JSON.
    static DBusMock Logind(const PrivateBuses& buses, const QString& parametersJson = {});
    // A bare object at path with a main interface, for a desktop service.
    static DBusMock Object(const PrivateBuses& buses, Bus bus, const QString& name,
                           const QString& path, const QString& interface);

    DBusMock(DBusMock&&) = default;
    ~DBusMock();

    // Starts the process and waits until it owns its name.
    bool Start(QString& error);

    // A call on the mock's control interface of the main object.
    os::dbus::Reply Control(const QString& method, const QVariantList& args) const;
    // Adds (or replaces) a method of the main interface; code is Python.
    bool AddMethod(const QString& name, const QString& inSignature, const QString& outSignature,
                   const QString& code = {}) const;

    // Everything logged since the last look.
    std::vector<LogEntry> TakeLogEntries();
    // The calls logged since the last look, without time stamps, leaving out
    // property reads and emitted signals: the mock logs its own as well.
    QStringList TakeCalls();

private:
    DBusMock(const PrivateBuses& buses, Bus bus, QString name, QString path, QStringList arguments);
    QDBusConnection Connection() const;

    const PrivateBuses* buses_;
    Bus bus_;
    QString name_;
    QString path_;
    QStringList arguments_;
    QString logPath_;
    qint64 logRead_ = 0;
    std::unique_ptr<QProcess> process_;
};

}  // namespace dormivo::test
