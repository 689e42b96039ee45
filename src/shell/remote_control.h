// SPDX-License-Identifier: MIT
// The running program as seen from outside: a verb is carried out on the
// main window exactly as a user would (the mode, the fields and the action
// set, then Start or Stop pressed), so every rule of the window applies by
// itself; what the window would say in a box becomes the reply instead. The
// status is one JSON object, and a change of the task is announced.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process_watch.h"
#include "shell/control_verbs.h"

namespace dormivo {

class TFmain;

// A verb's answer: the exit status for the program that sent it, and the
// text it prints (the status JSON on standard output, a message on standard
// error).
struct ControlReply {
    int status = kControlDone;
    std::string text;
};

class RemoteControl {
public:
    // processId: the program's own, reported in the status; dryRun: the
    // power actions are only written down.
    // processes: how --when-ends finds and watches a process; null where
    // it is not offered.
    RemoteControl(TFmain& form, std::int64_t processId, bool dryRun = false,
                  os::ProcessWatch* processes = nullptr);
    RemoteControl(const RemoteControl&) = delete;
    RemoteControl& operator=(const RemoteControl&) = delete;

    // The verb words (the command line without the program's path), and
    // the caller's deadline on the wire (verb_caller.h; 0: none): a verb
    // that arrives after it is not carried out.
    ControlReply Run(const std::vector<std::string>& arguments, std::int64_t wireDeadline = 0);
    // A call of the message-bus interface, which is the same verbs.
    ControlReply Call(const ControlCall& call);
    ControlReply Apply(const ControlRequest& request);

    // {"version", "running", "mode", "action", "target", "seconds_left",
    // "daily", "waiting_for", "dry_run", "pid"}, as docs/status.schema.json
    // describes it. The mode
    // is the running task's, as it was started or last moved; the action is
    // the one the task will carry out (the checked one).
    std::string StatusJson() const;

    // Runs with the status when the task started, stopped, moved or came due
    // (or its action changed) since it last ran; once per event at most.
    std::function<void(const std::string& statusJson)> OnChanged;
    // Looks whether it did; the application calls this after every event.
    void NoticeChanges();

private:
    struct Snapshot {
        bool running = false;
        int mode = -1;
        int action = -1;
        std::int64_t targetMs = 0;
        // The daily rule's text ("22:30 mon-fri") and the process waited for.
        std::string daily, waiting;
    };
    // The action counts only while it is the task's; the target by the
    // second, as the status shows it.
    static bool SameTask(const Snapshot& a, const Snapshot& b);
    // The task now: the mode stays the one it had while the target stays.
    Snapshot Take() const;
    // The window's refusal of a start at this moment: a date and time that
    // has passed, a count that ends after 9999-12-31.
    std::optional<std::string> RefusalNow(const ControlRequest& request) const;
    ControlReply Start(const ControlRequest& request);
    ControlReply WaitForProcess(const ControlRequest& request);
    // Runs a press of the window through the application, the boxes it
    // would open answered here: the first box's text, or empty.
    std::string PressAnsweringBoxes(const std::function<void()>& press);

    TFmain& form_;
    std::int64_t processId_;
    bool dryRun_;
    os::ProcessWatch* processes_;
    // The process waited for.
    std::optional<os::ProcessEntry> waitedFor_;
    Snapshot last_;
};

}  // namespace dormivo
