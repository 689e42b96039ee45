// A PowerSystem that performs nothing: each power request becomes one line
// on a stream (standard error in the program), with the local time, so the
// program can be tried without losing the session.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/os/power_system.h"

namespace dormivo::os {

// The variable that asks for a dry run.
inline constexpr std::string_view kDryRunVariableName = "DORMIVO_DRY_RUN";

// Whether the variable's value (null: not set) asks for a dry run: any value
// but an empty one or "0" does, so that "yes", "true" or a typo never turn a
// trial into a real shut down.
bool DryRunRequested(const char* value);

// Where the printed text goes. The program writes to standard error through
// C stdio: a C++ stream would link the whole locale machinery into the
// Windows program.
using TextSink = std::function<void(std::string_view text)>;

// Writes the text to standard error at once (a GUI program's error stream
// may be a pipe that nobody flushes for it).
void WriteToStandardError(std::string_view text);

// The line that says, at start, that this run performs nothing.
void PrintDryRunNotice(const TextSink& out = WriteToStandardError);

class DryRunPowerSystem : public PowerSystem {
public:
    explicit DryRunPowerSystem(TextSink out = WriteToStandardError);

    bool IsDryRun() const override { return true; }

    // Prints the request; the system never refuses.
    void Perform(PowerAction action, bool force, bool interactive, Report report) override;

private:
    void Print(const std::string& request);

    TextSink out_;
};

}  // namespace dormivo::os
