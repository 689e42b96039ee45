#include "power/power_actions.h"

#include "platform/rtl/os_error.h"

namespace dormivo {

PowerActions::PowerActions(os::PowerSystem& system) : system_(system) {}

PowerActions::Failure PowerActions::Perform(os::PowerAction action, bool interactive) {
    return system_.Perform(action, false, interactive);
}

PowerActions::Failure PowerActions::DoShutdown(bool interactive) {
    return Perform(os::PowerAction::Shutdown, interactive);
}

PowerActions::Failure PowerActions::DoReboot(bool interactive) {
    return Perform(os::PowerAction::Reboot, interactive);
}

PowerActions::Failure PowerActions::DoUnattendedLogOff(bool Force) {
    return system_.Perform(os::PowerAction::LogOff, Force, false);
}

void PowerActions::DoLogOff(bool Force, bool interactive) {
    if (const Failure failure = system_.Perform(os::PowerAction::LogOff, Force, interactive))
        RaiseOSError(failure->code, failure->text);
}

PowerActions::Failure PowerActions::DoHibernate(bool interactive) {
    return Perform(os::PowerAction::Hibernate, interactive);
}

PowerActions::Failure PowerActions::DoLock(bool interactive) {
    return Perform(os::PowerAction::Lock, interactive);
}

PowerActions::Failure PowerActions::DoCloseMonitor(bool interactive) {
    return Perform(os::PowerAction::MonitorOff, interactive);
}

}  // namespace dormivo
