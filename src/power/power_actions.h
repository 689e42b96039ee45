// The six power actions. They keep no state. Each asks the system and tells
// the report, once, why it was refused or that it was taken; the answer may
// come later, from the event loop, while the program goes on.
#pragma once

#include <optional>

#include "platform/os/power_system.h"

namespace dormivo {

class PowerActions {
public:
    using Failure = std::optional<os::PowerFailure>;
    using Report = os::PowerSystem::Report;

    explicit PowerActions(os::PowerSystem& system);

    // interactive: someone is there to answer the system's password prompt
    // (a one-key command); a scheduled action runs unattended. Without a
    // report the answer is not looked at.
    void DoShutdown(bool interactive = false, Report report = {});
    void DoReboot(bool interactive = false, Report report = {});
    void DoLogOff(bool Force, bool interactive = false, Report report = {});
    void DoHibernate(bool interactive = false, Report report = {});
    void DoLock(bool interactive = false, Report report = {});
    void DoCloseMonitor(bool interactive = false, Report report = {});

    // Any of them by its kind; force applies to log off only.
    void Do(os::PowerAction action, bool force, bool interactive, Report report);

    // A scheduled action is close: see os::PowerSystem::Prepare.
    void Prepare(os::PowerAction action) { system_.Prepare(action); }

private:
    os::PowerSystem& system_;
};

}  // namespace dormivo
