// SPDX-License-Identifier: MIT
// The caller's side of a verb: it reaches the program that holds the verbs
// of this desktop session and never becomes that program. With none
// running, --in and --at start one (detached, hidden in the tray), wait for
// it and then send; --stop and --status answer 3. Every caller returns
// within kVerbBound with the right exit status, and the verb carries its
// deadline so that a program that answers too late does not act on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/verb_channel.h"
#include "shell/control_verbs.h"

namespace dormivo {

// The longest a verb's caller waits, starting a program included; with the
// caller's own start and end it returns within 10 s, the documented bound.
inline constexpr std::chrono::seconds kVerbBound{9};

// The exit status 1: the bus or channel failed, or the bound passed.
inline constexpr int kControlFailed = 1;

struct VerbOutcome {
    int status = kControlDone;
    // Standard output (the status JSON) and standard error (a message).
    std::string out, err;
};

// Carries out the request through the channel; the deadline is the
// caller's bound (now + kVerbBound).
VerbOutcome CallVerb(const ControlRequest& request, os::VerbChannel& channel,
                     os::VerbDeadline deadline);

// The deadline on the wire: milliseconds of the shared clock.
std::int64_t DeadlineOnWire(os::VerbDeadline deadline);
// Whether a verb sent with that wire deadline came too late (0: none given,
// as from a person's own bus call).
bool VerbExpired(std::int64_t wireDeadline);

}  // namespace dormivo
