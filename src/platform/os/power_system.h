// The power actions as the operating system offers them. Each platform
// supplies a back end (logind and the desktop on Linux, the native API on
// Windows, a dry run that only prints); tests supply a recording fake.
#pragma once

#include <functional>
#include <optional>

#include "platform/os/system_error.h"

namespace dormivo::os {

enum class PowerAction { Shutdown, Reboot, LogOff, Hibernate, Lock, MonitorOff, Sleep };

// How a log off treats running programs: a plain one lets them object (and
// so refuse it), a forced one ends them. The other actions ignore it.
enum class Forcing { Plain, Forced };

// Whether the system may ask the user (a password prompt): someone is
// there for a one-key command; a scheduled action runs unattended and must
// not wait for an answer that may never come.
enum class Prompting { Unattended, MayPrompt };

// Why the system did not carry out an action.
using PowerFailure = SystemError;

class PowerSystem {
public:
    virtual ~PowerSystem() = default;

    // Why the system refused, or no value when it took the request.
    using Report = std::function<void(std::optional<PowerFailure>)>;

    // Asks the system for the action and tells report, exactly once, what
    // it answered: before returning where the system answers at once, or
    // later, from the event loop, where a service may keep the program
    // waiting (the program goes on meanwhile). With MayPrompt the system
    // may ask the user where it would otherwise refuse.
    virtual void Perform(PowerAction action, Forcing forcing, Prompting prompting,
                         Report report) = 0;

    // The action is likely to be asked for, unattended, within the next
    // seconds: a back end may find out now what the request will need, so
    // that the request itself goes out at once. Asks for nothing.
    virtual void Prepare(PowerAction /*action*/) {}

    // True for a back end that performs nothing; the program then says so.
    virtual bool IsDryRun() const { return false; }
};

}  // namespace dormivo::os
