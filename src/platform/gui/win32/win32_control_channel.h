// SPDX-License-Identifier: MIT
// How a verb reaches the session's program on Windows. The caller finds the
// program through the session's named object (win32_session_program.h) and
// sends a WM_COPYDATA to the window published there: a fixed header, then
// the words in UTF-8, each ended by a null character. The program checks
// the request before it reads a word (size, form, key, age, and that the
// window named in wParam is the claimed sender's, a process of its own user
// and session) and answers through the message's result alone: a handle to
// a small read-only section, duplicated into the sender, that holds the
// status, the caller's nonce and the text. It never sends anything back, so
// a hung or hostile sender cannot stall it, and only the window the caller
// sent to can answer. The channel only carries the words: what they mean is
// the handler's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/win32/win32_session_program.h"

namespace dormivo::gui::win32 {

struct ControlChannelAnswer {
    int status = 0;
    std::string text;
};

// The words, and the caller's deadline in milliseconds of the shared
// steady clock (os::VerbClock), after which they must not be carried out.
using ControlChannelHandler =
    std::function<ControlChannelAnswer(const std::vector<std::string>&, std::int64_t deadline)>;

// The kind of data (COPYDATASTRUCT::dwData) a request carries.
inline constexpr std::uintptr_t kControlRequestData = 0x32564D44;  // "DMV2"
// A request larger than this is refused unread.
inline constexpr std::uint32_t kMaxControlRequestBytes = 64 * 1024;
// No caller sets a deadline further ahead than this.
inline constexpr std::int64_t kMaxControlDeadlineAheadMs = 10000;

// The header in front of the words. deadline: milliseconds of the shared
// steady clock (os::VerbClock) after which the request is void; the caller
// waits a little longer for the answer (os::kVerbReplyMargin), so a request
// it gave up on is never carried out later.
struct ControlRequestHeader {
    std::uint32_t magic;
    std::uint32_t senderProcessId;
    std::uint64_t nonce;
    std::int64_t deadline;
    ControlKey key;
};
inline constexpr std::uint32_t kControlRequestMagic = 0x32564D44;  // "DMV2"

// Served while it exists: takes the verbs that reach the main window.
class ControlChannel {
public:
    // key: the one the session's program published with the window.
    ControlChannel(std::uintptr_t mainWindow, const ControlKey& key, ControlChannelHandler handler);
    ~ControlChannel();
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    // For the main window's procedure: true when the message was for the
    // channel (result set: 0 for a refused request), false to leave it to
    // the default processing.
    static bool Receive(std::uintptr_t window, std::uintptr_t wParam, std::intptr_t lParam,
                        std::intptr_t& result);

private:
    std::uintptr_t window_;
    ControlKey key_;
    ControlChannelHandler handler_;
};

// This program's process id, as the status reports it.
std::int64_t CurrentProcessId();

// The shared steady clock's now, in milliseconds, as deadlines are given.
std::int64_t SteadyMilliseconds();

// Sends the words to the endpoint with the deadline and waits for the
// answer until the deadline plus os::kVerbReplyMargin; nothing when the
// channel failed (reason set).
std::optional<ControlChannelAnswer> SendControlWords(const ControlEndpoint& to,
                                                     const std::vector<std::string>& words,
                                                     std::int64_t deadline, std::string& reason);

}  // namespace dormivo::gui::win32
