// The six power actions. They keep no state. A refused request is returned
// to the caller, except DoLogOff, which raises EOSError.
#pragma once

#include <optional>

#include "platform/os/power_system.h"

namespace dormivo {

class PowerActions {
public:
    using Failure = std::optional<os::PowerFailure>;

    explicit PowerActions(os::PowerSystem& system);

    // interactive: someone is there to answer the system's password prompt
    // (a one-key command); a scheduled action runs unattended.
    Failure DoShutdown(bool interactive = false);
    Failure DoReboot(bool interactive = false);
    void DoLogOff(bool Force, bool interactive = false);
    // The log off of a schedule: a refusal is returned, as nobody may be
    // there to close an error box.
    Failure DoUnattendedLogOff(bool Force);
    Failure DoHibernate(bool interactive = false);
    Failure DoLock(bool interactive = false);
    Failure DoCloseMonitor(bool interactive = false);

    // A scheduled action is close: see os::PowerSystem::Prepare.
    void Prepare(os::PowerAction action) { system_.Prepare(action); }

private:
    Failure Perform(os::PowerAction action, bool interactive);

    os::PowerSystem& system_;
};

}  // namespace dormivo
