// SPDX-License-Identifier: MIT
#include "shell/verb_caller.h"

namespace dormivo {

namespace {

constexpr const char* kNoProgram = "no running Dormivo in this session";

// The program's text goes to out only when the status is kControlDone; with any other status it
// goes to err and out stays empty.
VerbOutcome FromAnswer(const os::VerbDelivery& delivery) {
    if (delivery.status == kControlDone) return {kControlDone, delivery.text, {}};
    return {delivery.status, {}, delivery.text};
}

VerbOutcome Failure(const std::string& text) { return {kControlFailed, {}, text}; }

// Starts the program unless another caller did meanwhile, waits for it and
// sends the words.
VerbOutcome StartAndSend(const std::vector<std::string>& words, os::VerbChannel& channel,
                         os::VerbDeadline deadline, os::VerbDeadline programDeadline) {
    if (!channel.LockStart(deadline))
        return Failure("another caller is starting Dormivo and did not finish in time");
    // The destructor gives the start lock back on every return below, so it is held until the send
    // to the started program has ended. A caller waiting for the lock then finds that program
    // instead of starting a second one.
    struct Unlock {
        os::VerbChannel& channel;
        ~Unlock() { channel.UnlockStart(); }
    } unlock{channel};
    // Sends again although CallVerb has just found no program: another caller may have started one
    // while this one waited for the lock. Only NoProgram leads on to a start.
    os::VerbDelivery delivery = channel.Send(words, programDeadline);
    if (delivery.outcome != os::VerbDelivery::Outcome::NoProgram) {
        if (delivery.outcome == os::VerbDelivery::Outcome::Answered) return FromAnswer(delivery);
        return Failure(delivery.text);
    }
    std::string reason;
    if (!channel.StartProgram(reason)) return Failure("could not start Dormivo: " + reason);
    if (!channel.WaitForProgram(programDeadline))
        return Failure("the started Dormivo did not take the verb in time");
    delivery = channel.Send(words, programDeadline);
    if (delivery.outcome == os::VerbDelivery::Outcome::Answered) return FromAnswer(delivery);
    // The wait just above succeeded, so NoProgram here means the program has gone since.
    if (delivery.outcome == os::VerbDelivery::Outcome::NoProgram)
        return Failure("the started Dormivo ended before it took the verb");
    return Failure(delivery.text);
}

}  // namespace

VerbOutcome CallVerb(const ControlRequest& request, os::VerbChannel& channel,
                     os::VerbDeadline deadline) {
    const std::vector<std::string> words = ControlWordsOf(request);
    // Sends and the wait for a started program end kVerbReplyMargin before the caller's own
    // deadline, which leaves that time for the answer to come back.
    const os::VerbDeadline programDeadline = deadline - os::kVerbReplyMargin;
    const os::VerbDelivery delivery = channel.Send(words, programDeadline);
    switch (delivery.outcome) {
        case os::VerbDelivery::Outcome::Answered:
            return FromAnswer(delivery);
        case os::VerbDelivery::Outcome::Failed:
            return Failure(delivery.text);
        case os::VerbDelivery::Outcome::NoProgram:
            break;
    }
    // A running program refuses in its own language, as its window does;
    // none is started only to refuse.
    if (auto refusal = RefusalOf(request)) return {kControlRefused, {}, *refusal};
    // These two have nothing to act on without a program, so none is started. The refusal check
    // comes first, so a refused request gives kControlRefused here too.
    if (request.verb == ControlVerb::Stop || request.verb == ControlVerb::Status)
        return {kControlNoInstance, {}, kNoProgram};
    return StartAndSend(words, channel, deadline, programDeadline);
}

std::int64_t DeadlineOnWire(os::VerbDeadline deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline.time_since_epoch())
        .count();
}

bool VerbExpired(std::int64_t wireDeadline) {
    // Zero is tested first, since any current time would count as past it. Both sides are cut to
    // whole milliseconds and equality counts as late: with 5000 on the wire, a clock at 5000.4 ms
    // has expired.
    return wireDeadline != 0 && DeadlineOnWire(os::VerbClock::now()) >= wireDeadline;
}

}  // namespace dormivo
