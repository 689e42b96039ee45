// SPDX-License-Identifier: MIT
// One program per user and desktop session holds the verbs. It is the one
// that created the named kernel object "Local\Dormivo-<user SID>" (a small
// shared memory section only its user may open); in it the program
// publishes its process id, the window verbs go to, and a random key a
// request must carry. A caller finds the program through that object alone,
// never by looking for windows, and checks that the window it names belongs
// to that process, of its own user and session.
#pragma once

#include <array>
#include <cstdint>

namespace dormivo::gui::win32 {

// A request's proof that its sender could open the object: only processes of
// the program's own user can.
using ControlKey = std::array<std::uint8_t, 16>;

// Where a caller sends its verb.
struct ControlEndpoint {
    std::uintptr_t window = 0;
    std::uint32_t processId = 0;
    ControlKey key{};
};

class SessionProgram {
public:
    // Tries to become the session's program; Held() tells whether it did.
    SessionProgram();
    ~SessionProgram();
    SessionProgram(const SessionProgram&) = delete;
    SessionProgram& operator=(const SessionProgram&) = delete;

    bool Held() const { return view_ != nullptr; }
    const ControlKey& Key() const { return key_; }
    // Verbs go to window from now on; 0 takes it back (the window goes).
    void Publish(std::uintptr_t window);

private:
    void* mapping_ = nullptr;
    void* view_ = nullptr;
    ControlKey key_{};
};

// What a caller finds. A program that holds the verbs but has no window yet
// (it is starting) is waited for.
struct SessionProgramSearch {
    enum class Result {
        None,       // no program holds the verbs in this session
        Found,      // endpoint is checked and ready
        NotReady,   // one holds them but published no window in time
        Untrusted,  // the published window is not the publisher's, or not of this user and session
    } result = Result::None;
    ControlEndpoint endpoint;
};
SessionProgramSearch FindSessionProgram(unsigned waitMs);

}  // namespace dormivo::gui::win32
