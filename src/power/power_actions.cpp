#include "power/power_actions.h"

#include <utility>

namespace dormivo {

PowerActions::PowerActions(os::PowerSystem& system) : system_(system) {}

void PowerActions::Do(os::PowerAction action, bool force, bool interactive, Report report) {
    if (!report) report = [](Failure) {};
    system_.Perform(action, force, interactive, std::move(report));
}

void PowerActions::DoShutdown(bool interactive, Report report) {
    Do(os::PowerAction::Shutdown, false, interactive, std::move(report));
}

void PowerActions::DoReboot(bool interactive, Report report) {
    Do(os::PowerAction::Reboot, false, interactive, std::move(report));
}

void PowerActions::DoLogOff(bool Force, bool interactive, Report report) {
    Do(os::PowerAction::LogOff, Force, interactive, std::move(report));
}

void PowerActions::DoHibernate(bool interactive, Report report) {
    Do(os::PowerAction::Hibernate, false, interactive, std::move(report));
}

void PowerActions::DoLock(bool interactive, Report report) {
    Do(os::PowerAction::Lock, false, interactive, std::move(report));
}

void PowerActions::DoCloseMonitor(bool interactive, Report report) {
    Do(os::PowerAction::MonitorOff, false, interactive, std::move(report));
}

}  // namespace dormivo
