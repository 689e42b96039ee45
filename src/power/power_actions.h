// The power actions. They keep no state. Each asks the system and tells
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
    using Forcing = os::Forcing;
    using Prompting = os::Prompting;

    explicit PowerActions(os::PowerSystem& system);

    // A one-key command may prompt (someone is there to answer); a
    // scheduled action runs unattended. Without a report the answer is not
    // looked at.
    void DoShutdown(Prompting prompting = Prompting::Unattended, Report report = {});
    void DoReboot(Prompting prompting = Prompting::Unattended, Report report = {});
    void DoLogOff(Forcing Force, Prompting prompting = Prompting::Unattended, Report report = {});
    void DoHibernate(Prompting prompting = Prompting::Unattended, Report report = {});
    void DoLock(Prompting prompting = Prompting::Unattended, Report report = {});
    void DoCloseMonitor(Prompting prompting = Prompting::Unattended, Report report = {});
    void DoSleep(Prompting prompting = Prompting::Unattended, Report report = {});

    // Any of them by its kind; forcing applies to log off only.
    void Do(os::PowerAction action, Forcing forcing, Prompting prompting, Report report);

    // A scheduled action is close: see os::PowerSystem::Prepare.
    void Prepare(os::PowerAction action) { system_.Prepare(action); }

private:
    os::PowerSystem& system_;
};

}  // namespace dormivo
