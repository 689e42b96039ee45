// SPDX-License-Identifier: MIT
// The running program as seen from outside: a verb is carried out on the
// main window exactly as a user would (the mode, the fields and the action
// set, then Start or Stop pressed), so every rule of the window applies by
// itself; what the window would say in a box becomes the reply instead. The
// status is one JSON object, and a change of the task is announced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // processId: the program's own, reported in the status.
    RemoteControl(TFmain& form, std::int64_t processId);
    RemoteControl(const RemoteControl&) = delete;
    RemoteControl& operator=(const RemoteControl&) = delete;

    // The verb words (the command line without the program's path).
    ControlReply Run(const std::vector<std::string>& arguments);
    // A call of the message-bus interface, which is the same verbs.
    ControlReply Call(const ControlCall& call);
    ControlReply Apply(const ControlRequest& request);

    // {"running", "mode", "action", "target", "seconds_left", "pid"}.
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
    };
    // The action counts only while it is the task's.
    static bool SameTask(const Snapshot& a, const Snapshot& b);
    Snapshot Take() const;
    ControlReply Start(const ControlRequest& request);
    // Runs a press of the window through the application, the boxes it
    // would open answered here: the first box's text, or empty.
    std::string PressAnsweringBoxes(const std::function<void()>& press);

    TFmain& form_;
    std::int64_t processId_;
    Snapshot last_;
};

}  // namespace dormivo
