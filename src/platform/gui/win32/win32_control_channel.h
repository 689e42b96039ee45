// SPDX-License-Identifier: MIT
// How a second start of the program hands its verb words to the running one
// on Windows: a WM_COPYDATA to the running program's main window (found by a
// window property, in the same desktop session only) carries the words; the
// answer's text comes back in a WM_COPYDATA to the sender's own window while
// it waits, and the exit status in the result. The channel only carries the
// words: what they mean is the handler's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dormivo::gui::win32 {

struct ControlChannelAnswer {
    int status = 0;
    std::string text;
};

using ControlChannelHandler = std::function<ControlChannelAnswer(const std::vector<std::string>&)>;

// Served while it exists: marks the main window as the one verbs go to and
// takes the messages that reach it.
class ControlChannel {
public:
    ControlChannel(std::uintptr_t mainWindow, ControlChannelHandler handler);
    ~ControlChannel();
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    // For the main window's procedure: true when the message was a verb
    // (result set), false to leave it to the default processing.
    static bool Receive(std::uintptr_t window, std::uintptr_t wParam, std::intptr_t lParam,
                        std::intptr_t& result);

private:
    std::uintptr_t window_;
    ControlChannelHandler handler_;
};

// This program's process id, as the status reports it.
std::int64_t CurrentProcessId();

// Sends the words to the running program of this desktop session and waits
// for the answer; nothing when none runs.
std::optional<ControlChannelAnswer> SendControlWords(const std::vector<std::string>& words);

}  // namespace dormivo::gui::win32
