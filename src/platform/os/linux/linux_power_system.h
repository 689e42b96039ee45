// The power actions on Linux: logind on the system bus for shut down,
// restart, hibernate, lock and forced log off; the desktop's session manager
// for a log off that programs may object to; DPMS or the compositor for the
// monitor.
//
// Shut down and restart are asked only where logind says they are possible
// at all (its Can call answers anything but "na"); when the program knows the
// action is close (Prepare), that question goes out ahead, so the request
// itself leaves at once. A refusal comes back with a Windows error code and
// what the service answered.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <optional>

#include "platform/os/linux/logind.h"
#include "platform/os/linux/system_error.h"
#include "platform/os/power_system.h"

namespace dormivo::os {

class LinuxPowerSystem : public PowerSystem {
public:
    LinuxPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus);

    std::optional<PowerFailure> Perform(PowerAction action, bool force, bool interactive) override;
    void Prepare(PowerAction action) override;

private:
    using Failure = std::optional<PowerFailure>;
    using LogindRequest = dbus::Reply (Logind::*)(bool interactive) const;
    using SessionRequest = dbus::Reply (Logind::*)(const QString& sessionId) const;

    // action is logind's name for it, e.g. "PowerOff".
    Failure EndSession(const QString& action, LogindRequest request, bool interactive);
    // logind's answer to Can<action> asked ahead, if it is still fresh.
    std::optional<dbus::Reply> TakePreparedCan(const QString& action);
    Failure RequestForOwnSession(const QString& method, SessionRequest request);
    Failure Unreachable() const;
    // No value when logind took the request; otherwise its answer.
    static Failure Answered(const QString& method, const dbus::Reply& reply);

    struct PreparedCan {
        QString action;
        dbus::PendingCall call;
        std::chrono::steady_clock::time_point asked;
    };

    Logind logind_;
    QDBusConnection sessionBus_;
    std::optional<PreparedCan> preparedCan_;
    std::optional<QString> ownSession_;
};

}  // namespace dormivo::os
