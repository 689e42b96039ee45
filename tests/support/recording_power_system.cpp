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

std::optional<os::PowerFailure> RecordingPowerSystem::Perform(os::PowerAction action, bool force,
                                                              bool interactive) {
    calls.push_back(Describe(action, force));
    this->interactive.push_back(interactive);
    return failure;
}

void RecordingPowerSystem::Prepare(os::PowerAction action) {
    prepared.push_back(Describe(action, false));
}

}  // namespace dormivo::test
