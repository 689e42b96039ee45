// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_verb_channel.h"

#include <algorithm>
#include <chrono>

#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_control_channel.h"
#include "platform/gui/win32/win32_process_identity.h"
#include "platform/gui/win32/win32_session_program.h"

namespace dormivo::gui::win32 {

namespace {

constexpr DWORD kPollMs = 20;

// A deadline already past gives 0. Without the clamp, -5 ms cast to unsigned would be 4294967291,
// a wait of about seven weeks.
unsigned MillisecondsUntil(os::VerbDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - os::VerbClock::now());
    return static_cast<unsigned>(std::max<std::int64_t>(0, left.count()));
}

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // On a path too long for the buffer the call fills it and returns the buffer's size, so
        // only a length below the size is a whole path. The buffer then doubles, 260 to 520
        // characters and on. An empty result means that the call failed.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

Win32VerbChannel::~Win32VerbChannel() { UnlockStart(); }

os::VerbDelivery Win32VerbChannel::Send(const std::vector<std::string>& words,
                                        os::VerbDeadline deadline) {
    using Outcome = os::VerbDelivery::Outcome;
    // A program that holds the verbs but has no window yet is starting:
    // waited for until the deadline.
    const SessionProgramSearch search = FindSessionProgram(MillisecondsUntil(deadline));
    switch (search.result) {
        case SessionProgramSearch::Result::None:
            return {Outcome::NoProgram, 0, {}};
        case SessionProgramSearch::Result::NotReady:
            return {Outcome::Failed, 0, "the running Dormivo did not answer in time"};
        case SessionProgramSearch::Result::Untrusted:
            return {Outcome::Failed, 0,
                    "the program that holds the verbs of this session is not this user's"};
        case SessionProgramSearch::Result::Found:
            break;
    }
    // The deadline goes along as a point on VerbClock, not as the time left, so time spent on the
    // way is not added to it.
    const std::int64_t wireDeadline =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline.time_since_epoch()).count();
    std::string reason;
    if (auto answer = SendControlWords(search.endpoint, words, wireDeadline, reason))
        return {Outcome::Answered, answer->status, answer->text};
    return {Outcome::Failed, 0, reason};
}

// A second call while this object holds the lock succeeds at once and still needs just one
// UnlockStart. False means that the lock was not obtained, and nothing is left to release.
bool Win32VerbChannel::LockStart(os::VerbDeadline deadline) {
    if (startLock_) return true;
    const std::wstring sid = CurrentUserSid();
    if (sid.empty()) return false;
    const std::wstring name = L"Local\\DormivoStart-" + sid;
    // Created without ownership, since the mutex may exist already and the flag would then be
    // ignored. The wait below takes ownership in both cases.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return false;
    // A caller that ended while it held the lock left it abandoned: ours.
    const DWORD waited = WaitForSingleObject(mutex, MillisecondsUntil(deadline));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return false;
    }
    startLock_ = mutex;
    return true;
}

// A mutex belongs to the thread that waited for it, so this has to run on the thread that called
// LockStart. Closing the handle alone would not release it.
void Win32VerbChannel::UnlockStart() {
    if (!startLock_) return;
    ReleaseMutex(startLock_);
    CloseHandle(startLock_);
    startLock_ = nullptr;
}

bool Win32VerbChannel::StartProgram(std::string& reason) {
    const std::wstring program = OwnPath();
    if (program.empty()) {
        reason = "its own path is unknown";
        return false;
    }
    // The quotes keep a path with spaces in one argument. CreateProcessW may write into the
    // command line, hence the modifiable string.
    std::wstring commandLine = L"\"" + program + L"\" -s";
    // The variable is set for the child alone: this process ends soon.
    SetEnvironmentVariableW(kStartedForVerbsVariable, L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The null environment gives the child a copy of this process's, so the variable has to be set
    // before this call and can go right after it.
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                        FALSE, DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr,
                                        nullptr, &startup, &process);
    // Read before the variable is removed, because that call can overwrite the error.
    const DWORD error = GetLastError();
    SetEnvironmentVariableW(kStartedForVerbsVariable, nullptr);
    if (!started) {
        reason = "CreateProcess failed with error " + std::to_string(error);
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Looks at least once, even when the deadline has passed. A program that is not ready or is
// untrusted counts as not there yet.
bool Win32VerbChannel::WaitForProgram(os::VerbDeadline deadline) {
    for (;;) {
        if (FindSessionProgram(0).result == SessionProgramSearch::Result::Found) return true;
        if (os::VerbClock::now() >= deadline) return false;
        Sleep(kPollMs);
    }
}

bool TakeStartedForVerbs() {
    wchar_t value[8];
    // The call returns the length without the terminator when the value fits, else the size
    // needed. So "1" gives 1 and is accepted, while a value of 8 characters gives 9 and is refused
    // before the buffer is looked at.
    const DWORD length = GetEnvironmentVariableW(kStartedForVerbsVariable, value, 8);
    SetEnvironmentVariableW(kStartedForVerbsVariable, nullptr);
    return length > 0 && length < 8 && value[0] != L'0';
}

}  // namespace dormivo::gui::win32
