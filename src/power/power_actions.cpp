/*
 * Turns each named power action into one request to the power system. The public methods differ in
 * the action they pass, and all go through Do, which supplies a missing report and forwards the
 * call. Only the log off lets its caller choose the forcing; the rest are sent as Plain.
 */
#include "power/power_actions.h"

#include <utility>

namespace dormivo {

PowerActions::PowerActions(os::PowerSystem& system) : system_(system) {}

void PowerActions::Do(os::PowerAction action, Forcing forcing, Prompting prompting, Report report) {
    // An empty report is replaced by one that does nothing, so Perform is always handed something
    // callable.
    if (!report) report = [](Failure) {};
    system_.Perform(action, forcing, prompting, std::move(report));
}

void PowerActions::DoShutdown(Prompting prompting, Report report) {
    Do(os::PowerAction::Shutdown, Forcing::Plain, prompting, std::move(report));
}

void PowerActions::DoReboot(Prompting prompting, Report report) {
    Do(os::PowerAction::Reboot, Forcing::Plain, prompting, std::move(report));
}

// RunOneKeyCommand passes Forced here only when the user has answered yes to the question.
void PowerActions::DoLogOff(Forcing Force, Prompting prompting, Report report) {
    Do(os::PowerAction::LogOff, Force, prompting, std::move(report));
}

void PowerActions::DoHibernate(Prompting prompting, Report report) {
    Do(os::PowerAction::Hibernate, Forcing::Plain, prompting, std::move(report));
}

void PowerActions::DoLock(Prompting prompting, Report report) {
    Do(os::PowerAction::Lock, Forcing::Plain, prompting, std::move(report));
}

void PowerActions::DoCloseMonitor(Prompting prompting, Report report) {
    Do(os::PowerAction::MonitorOff, Forcing::Plain, prompting, std::move(report));
}

void PowerActions::DoSleep(Prompting prompting, Report report) {
    Do(os::PowerAction::Sleep, Forcing::Plain, prompting, std::move(report));
}

}  // namespace dormivo
