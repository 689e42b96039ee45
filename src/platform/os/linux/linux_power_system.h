// The power actions on Linux: logind on the system bus for shut down,
// restart, sleep, hibernate, lock and forced log off; the desktop's session manager
// for a log off that programs may object to; DPMS or the compositor for the
// monitor.
//
// logind and the session manager are asked without waiting: their answers
// come from the event loop, so a stuck service never freezes the window or
// the countdown. Shut down, restart and sleep are asked only where logind
// says they are possible at all (its Can call answers anything but "na",
// and for sleep anything but "no" either); when the
// program knows the action is close (Prepare), that question goes out
// ahead, so the request itself leaves as soon as it is due. A refusal comes
// back with a Windows error code and what the service answered.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/os/linux/logind.h"
#include "platform/os/linux/system_error.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

class LinuxPowerSystem : public PowerSystem {
public:
    LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus);

    void Perform(PowerAction action, Forcing forcing, Prompting prompting, Report report) override;
    void Prepare(PowerAction action) override;

private:
    // action is logind's name for it, e.g. "PowerOff".
    void EndSession(const QString& action, Prompting prompting, Report report);
    // logind's answer to Can<action> asked ahead, if it is still fresh.
    std::optional<QDBusPendingCall> TakePreparedCan(const QString& action);
    // LockSession or TerminateSession of the session this process is in.
    void ForOwnSession(const QString& method, Report report);
    PowerFailure Unreachable() const;
    // Reports logind's answer to method once it comes.
    void ReportAnswer(const QString& method, const QDBusPendingCall& call, Report report);

    struct PreparedCan {
        QString action;
        QDBusPendingCall call;
        std::chrono::steady_clock::time_point asked;
    };

    Logind logind_;
    QDBusConnection sessionBus_;
    // Owns the calls waiting for an answer: none is answered once it is gone.
    std::unique_ptr<QObject> waiting_ = std::make_unique<QObject>();
    std::optional<PreparedCan> preparedCan_;
    std::optional<QString> ownSession_;
};

}  // namespace dormivo::os
