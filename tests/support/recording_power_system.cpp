/*
 * Writes down each request as text and gives a preset answer instead of acting. Perform records
 * first, then reports at once or, with answerLater set, queues the report for Answer to release,
 * oldest first. Both read failure at the moment they report, so a test can still set it while a
 * request waits.
 */
#include "support/recording_power_system.h"

namespace dormivo::test {

namespace {
std::string Describe(os::PowerAction action, os::Forcing forcing) {
    switch (action) {
        case os::PowerAction::Shutdown:
            return "Shutdown";
        case os::PowerAction::Reboot:
            return "Reboot";
        case os::PowerAction::LogOff:
            return forcing == os::Forcing::Forced ? "LogOff(force)" : "LogOff";
        case os::PowerAction::Hibernate:
            return "Hibernate";
        case os::PowerAction::Lock:
            return "Lock";
        case os::PowerAction::MonitorOff:
            return "MonitorOff";
        case os::PowerAction::Sleep:
            return "Sleep";
    }
    return "?";
}
}  // namespace

void RecordingPowerSystem::Perform(os::PowerAction action, os::Forcing forcing,
                                   os::Prompting prompting, Report report) {
    calls.push_back(Describe(action, forcing));
    this->prompting.push_back(prompting);
    // An empty report becomes one that does nothing, so both paths can call it.
    if (!report) report = [](std::optional<os::PowerFailure>) {};
    if (answerLater)
        pending.push_back(std::move(report));
    else
        report(failure);
}

void RecordingPowerSystem::Answer() {
    if (pending.empty()) return;
    // Taken out of the queue before the call, so a report that makes a new request finds the queue
    // in order.
    Report report = std::move(pending.front());
    pending.erase(pending.begin());
    report(failure);
}

void RecordingPowerSystem::Prepare(os::PowerAction action) {
    prepared.push_back(Describe(action, os::Forcing::Plain));
}

}  // namespace dormivo::test
