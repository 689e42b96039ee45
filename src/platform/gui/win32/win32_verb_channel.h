// SPDX-License-Identifier: MIT
// The verbs' channel on Windows: the session's program found through its
// named object (win32_session_program.h) and reached with WM_COPYDATA
// (win32_control_channel.h), a named mutex of the user's session so that
// racing callers start one program, and a start of "dormivo.exe -s" that
// inherits nothing of the caller (no standard handles: a script reading the
// caller's output is not kept waiting by the program).
#pragma once

#include <string>

#include "platform/os/verb_channel.h"

namespace dormivo::gui::win32 {

class Win32VerbChannel : public os::VerbChannel {
public:
    Win32VerbChannel() = default;
    ~Win32VerbChannel() override;
    Win32VerbChannel(const Win32VerbChannel&) = delete;
    Win32VerbChannel& operator=(const Win32VerbChannel&) = delete;

    os::VerbDelivery Send(const std::vector<std::string>& words,
                          os::VerbDeadline deadline) override;
    bool LockStart(os::VerbDeadline deadline) override;
    void UnlockStart() override;
    bool StartProgram(std::string& reason) override;
    bool WaitForProgram(os::VerbDeadline deadline) override;

private:
    void* startLock_ = nullptr;
};

// The environment variable that tells a program started for a verb to end
// quietly when another program holds the verbs already (the same name on
// every system).
inline constexpr const wchar_t* kStartedForVerbsVariable = L"DORMIVO_STARTED_FOR_VERBS";

// For the program at its start: whether a verb's caller started it; the
// variable is gone from the environment afterwards.
bool TakeStartedForVerbs();

}  // namespace dormivo::gui::win32
