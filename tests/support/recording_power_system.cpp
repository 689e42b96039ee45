#include "support/recording_power_system.h"

namespace dormivo::test {

namespace {
std::string Describe(os::PowerAction action, bool force) {
    switch (action) {
        case os::PowerAction::Shutdown:
            return "Shutdown";
        case os::PowerAction::Reboot:
            return "Reboot";
        case os::PowerAction::LogOff:
            return force ? "LogOff(force)" : "LogOff";
        case os::PowerAction::Hibernate:
            return "Hibernate";
        case os::PowerAction::Lock:
            return "Lock";
        case os::PowerAction::MonitorOff:
            return "MonitorOff";
    }
    return "?";
}
}  // namespace

void RecordingPowerSystem::Perform(os::PowerAction action, bool force, bool interactive,
                                   Report report) {
    calls.push_back(Describe(action, force));
    this->interactive.push_back(interactive);
    if (!report) report = [](std::optional<os::PowerFailure>) {};
    if (answerLater)
        pending.push_back(std::move(report));
    else
        report(failure);
}

void RecordingPowerSystem::Answer() {
    if (pending.empty()) return;
    Report report = std::move(pending.front());
    pending.erase(pending.begin());
    report(failure);
}

void RecordingPowerSystem::Prepare(os::PowerAction action) {
    prepared.push_back(Describe(action, false));
}

}  // namespace dormivo::test
