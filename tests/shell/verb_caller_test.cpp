// SPDX-License-Identifier: MIT
// The caller's side of a verb against a recording channel: it sends once
// when a program answers, starts one only for --in and --at, starts none
// when another caller did meanwhile, and answers 1 (not 3) when the
// channel fails or the started program never comes.
#include "shell/verb_caller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace dormivo {
namespace {

using Outcome = os::VerbDelivery::Outcome;

// Stands in for the program and its bus: each override logs one word in calls before it answers,
// so a test can compare the whole order of steps. A test must fill answers before the first Send,
// because front() on an empty deque is undefined.
class RecordingChannel : public os::VerbChannel {
public:
    // What each Send answers, in order; the last one repeats.
    std::deque<os::VerbDelivery> answers;
    // The results of StartProgram, WaitForProgram and LockStart. All succeed by default, so a case
    // switches off just the step it wants to fail.
    bool startWorks = true, programComes = true, lockComes = true;
    std::vector<std::string> calls;
    std::vector<std::string> lastWords;
    os::VerbDeadline lastDeadline{};

    // The last answer stays in the queue, so {kNone} means that no program ever answers, however
    // often the caller asks.
    os::VerbDelivery Send(const std::vector<std::string>& words,
                          os::VerbDeadline deadline) override {
        calls.push_back("send");
        lastWords = words;
        lastDeadline = deadline;
        os::VerbDelivery answer = answers.front();
        if (answers.size() > 1) answers.pop_front();
        return answer;
    }
    bool LockStart(os::VerbDeadline) override {
        calls.push_back("lock");
        return lockComes;
    }
    void UnlockStart() override { calls.push_back("unlock"); }
    // The reason is filled even when the start works, so it means something only after a false
    // result.
    bool StartProgram(std::string& reason) override {
        calls.push_back("start");
        reason = "no such file";
        return startWorks;
    }
    bool WaitForProgram(os::VerbDeadline) override {
        calls.push_back("wait");
        return programComes;
    }
};

// The parse result is dereferenced unchecked, so the words must be ones the parser accepts. A time
// such as 24:00 does parse; it is refused later, inside CallVerb.
ControlRequest Request(std::vector<std::string> words) { return *ParseControlVerbs(words).request; }

const os::VerbDelivery kNone{Outcome::NoProgram, 0, {}};
const os::VerbDelivery kDone{Outcome::Answered, 0, ""};

// The words reach the channel in one normal form, whatever way they were typed: "--action=lock"
// "--in=30m" is split at the equals signs and sent as --in 30m --action lock, the time first.
TEST(VerbCaller, ARunningProgramGetsTheWordsOnceWithTheDeadlineBeforeTheBound) {
    RecordingChannel channel;
    channel.answers = {{Outcome::Answered, 0, "{\"version\":1}"}};
    const os::VerbDeadline deadline = os::VerbClock::now() + kVerbBound;
    const VerbOutcome outcome = CallVerb(Request({"--action=lock", "--in=30m"}), channel, deadline);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "{\"version\":1}");
    EXPECT_EQ(channel.calls, (std::vector<std::string>{"send"}));
    EXPECT_EQ(channel.lastWords, (std::vector<std::string>{"--in", "30m", "--action", "lock"}));
    // The channel gets less time than the caller has: its deadline is the caller's minus the reply
    // margin.
    EXPECT_EQ(channel.lastDeadline, deadline - os::kVerbReplyMargin);
}

// The three answers match the three sends: none at first, none again under the lock, then done
// once the program was started and waited for. The second send is what notices a program that
// another caller started in between. The lock is held until the last send is answered.
TEST(VerbCaller, WithNoProgramOnlyTheStartingVerbsStartOneAndThenSend) {
    RecordingChannel channel;
    channel.answers = {kNone, kNone, kDone};
    EXPECT_EQ(CallVerb(Request({"--in", "1h"}), channel, os::VerbClock::now() + kVerbBound).status,
              0);
    EXPECT_EQ(channel.calls, (std::vector<std::string>{"send", "lock", "send", "start", "wait",
                                                       "send", "unlock"}));

    // Verbs that start nothing end after one send, without touching the lock. The deadline is
    // already the present moment, and the send still takes place.
    for (const char* verb : {"--stop", "--status"}) {
        RecordingChannel idle;
        idle.answers = {kNone};
        const VerbOutcome outcome = CallVerb(Request({verb}), idle, os::VerbClock::now());
        EXPECT_EQ(outcome.status, kControlNoInstance) << verb;
        EXPECT_EQ(idle.calls, (std::vector<std::string>{"send"})) << verb;
    }
}

// The second send, made under the lock, finds a program, so neither start nor wait follows. The
// program's status 4 comes back as kControlRefused, with its text in err.
TEST(VerbCaller, AProgramStartedByAnotherCallerMeanwhileIsUsed) {
    RecordingChannel channel;
    channel.answers = {kNone, {Outcome::Answered, 4, "请填写正确的时间!"}};
    const VerbOutcome outcome =
        CallVerb(Request({"--at", "7:00"}), channel, os::VerbClock::now() + kVerbBound);
    EXPECT_EQ(outcome.status, kControlRefused);
    EXPECT_EQ(outcome.err, "请填写正确的时间!");
    EXPECT_EQ(channel.calls, (std::vector<std::string>{"send", "lock", "send", "unlock"}));
}

TEST(VerbCaller, EveryFailureOnTheWayIsStatusOne) {
    struct Case {
        const char* what;
        std::deque<os::VerbDelivery> answers;
        bool startWorks, programComes, lockComes;
    };
    // The three flags are startWorks, programComes and lockComes, in that order. In "program ends
    // first" all three succeed, but the repeated kNone makes the send after the wait find nobody,
    // which must count as a failure too.
    const Case cases[] = {
        {"unreachable bus", {{Outcome::Failed, 0, "no bus"}}, true, true, true},
        {"no answer in time", {kNone, {Outcome::Failed, 0, "timed out"}}, true, true, true},
        {"start fails", {kNone}, false, true, true},
        {"program never comes", {kNone}, true, false, true},
        {"program ends first", {kNone}, true, true, true},
        {"lock never comes", {kNone}, true, true, false},
    };
    for (const Case& c : cases) {
        RecordingChannel channel;
        channel.answers = c.answers;
        channel.startWorks = c.startWorks;
        channel.programComes = c.programComes;
        channel.lockComes = c.lockComes;
        const VerbOutcome outcome =
            CallVerb(Request({"--in", "5m"}), channel, os::VerbClock::now() + kVerbBound);
        EXPECT_EQ(outcome.status, kControlFailed) << c.what;
        EXPECT_FALSE(outcome.err.empty()) << c.what;
        EXPECT_TRUE(outcome.out.empty()) << c.what;
    }
}

// Values the window refuses: a running program refuses them in its
// language; with none running, the caller does, and starts none.
TEST(VerbCaller, FieldsTheWindowRefusesStartNoProgram) {
    // With a program running, its own text is passed on unchanged, even though the caller could
    // have refused 24:00 by itself.
    RecordingChannel running;
    running.answers = {{Outcome::Answered, 4, "Bitte eine gültige Zeit eingeben!"}};
    const VerbOutcome answered =
        CallVerb(Request({"--at", "24:00"}), running, os::VerbClock::now() + kVerbBound);
    EXPECT_EQ(answered.status, kControlRefused);
    EXPECT_EQ(answered.err, "Bitte eine gültige Zeit eingeben!");

    // The value is checked after the first send and before the lock, so the log holds a single
    // "send" and the text is the caller's own.
    RecordingChannel none;
    none.answers = {kNone};
    const VerbOutcome refused =
        CallVerb(Request({"--at", "24:00"}), none, os::VerbClock::now() + kVerbBound);
    EXPECT_EQ(refused.status, kControlRefused);
    EXPECT_EQ(refused.err, "请填写正确的时间!");
    EXPECT_EQ(none.calls, std::vector<std::string>{"send"});
}

// Zero on the wire never counts as expired, rather than as a moment long past.
TEST(VerbCaller, AWireDeadlineExpiresOnlyOnceItHasPassed) {
    EXPECT_FALSE(VerbExpired(0));
    EXPECT_FALSE(VerbExpired(DeadlineOnWire(os::VerbClock::now() + std::chrono::minutes(1))));
    EXPECT_TRUE(VerbExpired(DeadlineOnWire(os::VerbClock::now() - std::chrono::milliseconds(1))));
}

}  // namespace
}  // namespace dormivo
