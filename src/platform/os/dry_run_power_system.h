// A PowerSystem that performs nothing: each power request becomes one line
// on a stream (standard error in the program), with the local time, so the
// program can be tried without losing the session.
#pragma once

#include <iosfwd>
#include <string_view>

#include "platform/os/power_system.h"

namespace dormivo::os {

// The variable that asks for a dry run.
inline constexpr std::string_view kDryRunVariableName = "DORMIVO_DRY_RUN";

// Whether the variable's value (null: not set) asks for a dry run: any value
// but an empty one or "0" does, so that "yes", "true" or a typo never turn a
// trial into a real shut down.
bool DryRunRequested(const char* value);

// The line that says, at start, that this run performs nothing.
void PrintDryRunNotice(std::ostream& out);

class DryRunPowerSystem : public PowerSystem {
public:
    explicit DryRunPowerSystem(std::ostream& out);

    bool IsDryRun() const override { return true; }

    // Prints the request; the system never refuses.
    void Perform(PowerAction action, bool force, bool interactive, Report report) override;

private:
    void Print(const std::string& request);

    std::ostream& out_;
};

}  // namespace dormivo::os
