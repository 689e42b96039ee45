// SPDX-License-Identifier: MIT
// How a verb's caller reaches the one program that holds the verbs of its
// desktop session, and starts that program when none runs. The caller's
// flow (shell/verb_caller.h) is written once against this; each system
// implements it (Linux: the session bus; Windows: its own channel).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace dormivo::os {

// The clock every deadline is read on: one for all processes of the
// machine, so the program can tell that a caller has given up.
using VerbClock = std::chrono::steady_clock;
using VerbDeadline = VerbClock::time_point;
// The deadline the program is given lies this much before the caller gives
// up, so that an answer sent at the last moment still arrives: Send waits
// until its deadline plus this margin.
inline constexpr std::chrono::milliseconds kVerbReplyMargin{750};

struct VerbDelivery {
    enum class Outcome {
        Answered,   // the program answered: status and text are its answer
        NoProgram,  // no program holds the verbs of this session
        Failed,     // the channel failed or the deadline passed: text says why
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    std::string text;
};

class VerbChannel {
public:
    virtual ~VerbChannel() = default;

    // Sends the verb's words with the deadline, after which the program
    // must not carry them out, and waits for the answer until then plus
    // kVerbReplyMargin.
    virtual VerbDelivery Send(const std::vector<std::string>& words, VerbDeadline deadline) = 0;

    // Keeps other callers of this session from starting a program while
    // held, waiting for it until deadline: false when that passed. Released
    // by UnlockStart or with the channel.
    virtual bool LockStart(VerbDeadline deadline) = 0;
    virtual void UnlockStart() = 0;

    // Starts the program detached from the caller, hidden in the tray ("-s"),
    // in this session; false with the reason when it could not.
    virtual bool StartProgram(std::string& reason) = 0;

    // Waits until a program holds the verbs of this session: false when
    // deadline passed first.
    virtual bool WaitForProgram(VerbDeadline deadline) = 0;
};

}  // namespace dormivo::os
