// A PowerSystem that performs nothing and records every request as one line
// of text, in order: "Shutdown", "Reboot", "LogOff(force)", "LogOff",
// "Hibernate", "Lock", "MonitorOff", "Sleep". The answer can be set beforehand, and
// held back until the test lets it come, as a slow service's would.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/power_system.h"

namespace dormivo::test {

class RecordingPowerSystem : public os::PowerSystem {
public:
    // What every request answers; none refused by default.
    std::optional<os::PowerFailure> failure;

    std::vector<std::string> calls;
    // Whether each request, in order, allowed the system to ask the user.
    std::vector<os::Prompting> prompting;

    // The actions announced as close, in order, named as in calls.
    std::vector<std::string> prepared;

    // Answers wait in pending until Answer() while true.
    bool answerLater = false;
    std::vector<Report> pending;
    // Gives the oldest waiting request its answer (failure).
    void Answer();

    void Perform(os::PowerAction action, os::Forcing forcing, os::Prompting prompting,
                 Report report) override;
    void Prepare(os::PowerAction action) override;
};

}  // namespace dormivo::test
