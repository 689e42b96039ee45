// SPDX-License-Identifier: MIT
#include "platform/os/windows/win32_process_watch.h"

#include <cwctype>

#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

// clang-format off
#include <tlhelp32.h>  // after <windows.h>, which it needs
// clang-format on

namespace dormivo::os {

namespace {

// Numbers from WM_APP up are left to applications, so no system message can be taken for this one.
constexpr UINT kProcessEnded = WM_APP + 0x51;
constexpr const wchar_t* kWindowClass = L"DormivoProcessWatch";

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Every process of the snapshot, with its executable's file name.
template <typename Visit>
void EachProcess(Visit visit) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // On failure nothing is visited, so Find and FindNamed report no process rather than an error.
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        visit(static_cast<std::int64_t>(entry.th32ProcessID), std::wstring(entry.szExeFile));
    CloseHandle(snapshot);
}

}  // namespace

// Shared between the thread that owns the window and the pool thread that runs Signalled. The pool
// thread only reads window and number, and both are set before the wait is registered.
struct Win32ProcessWatch::State {
    HWND window = nullptr;
    HANDLE process = nullptr;
    HANDLE wait = nullptr;
    // Which watch a posted end belongs to: an older one's is dropped.
    std::uint64_t number = 0;
    std::function<void()> ended;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != kProcessEnded) return DefWindowProcW(window, message, wParam, lParam);
        auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // If watch 1 has posted its end and Watch then starts watch 2, the message still carries 1
        // and is ignored. After a plain Cancel the number still matches, but ended is empty and
        // nothing is called.
        if (!state || static_cast<std::uint64_t>(wParam) != state->number) return 0;
        // Moved out first because Cancel clears ended. The call comes last, when the old handles
        // are gone, so the callback can start another watch.
        auto ended = std::move(state->ended);
        state->Cancel();
        if (ended) ended();
        return 0;
    }
    // On a thread of the pool: only posts.
    static void CALLBACK Signalled(PVOID context, BOOLEAN) {
        auto* state = static_cast<State*>(context);
        PostMessageW(state->window, kProcessEnded, static_cast<WPARAM>(state->number), 0);
    }
    // The wait goes before the process handle, which must stay open while a wait on it is pending.
    // Clearing the fields makes a second call do nothing.
    void Cancel() {
        // Waits for a callback that runs now, so none comes after.
        if (wait) UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
        if (process) CloseHandle(process);
        wait = nullptr;
        process = nullptr;
        ended = nullptr;
    }
};

Win32ProcessWatch::Win32ProcessWatch() : state_(std::make_unique<State>()) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &State::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // fails harmlessly when already there
    state_->window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     instance, nullptr);
    if (state_->window)
        SetWindowLongPtrW(state_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
}

Win32ProcessWatch::~Win32ProcessWatch() {
    // Must come before the window and the state go, since a pool callback uses both.
    state_->Cancel();
    if (state_->window) DestroyWindow(state_->window);
}

std::optional<ProcessEntry> Win32ProcessWatch::Find(std::int64_t pid) {
    std::optional<ProcessEntry> found;
    if (pid <= 0) return found;
    EachProcess([&](std::int64_t id, const std::wstring& name) {
        if (id == pid) found = ProcessEntry{id, Utf8FromWide(name)};
    });
    return found;
}

// Compares without regard to case and accepts the name with or without its extension: "notepad"
// and "notepad.exe" both find "Notepad.exe". The calling process is left out.
std::vector<ProcessEntry> Win32ProcessWatch::FindNamed(const std::string& name) {
    const std::wstring wanted = Lower(WideFromUtf8(name));
    const DWORD self = GetCurrentProcessId();
    std::vector<ProcessEntry> found;
    EachProcess([&](std::int64_t id, const std::wstring& exe) {
        if (id == self) return;
        const std::wstring lower = Lower(exe);
        // The length check keeps an empty name from matching a file called just ".exe".
        const bool bare = lower.size() > 4 && lower.compare(lower.size() - 4, 4, L".exe") == 0 &&
                          lower.substr(0, lower.size() - 4) == wanted;
        if (lower == wanted || bare) found.push_back({id, Utf8FromWide(exe)});
    });
    return found;
}

// Ends the earlier watch even when the new one then fails. On false the callback will not be
// called.
bool Win32ProcessWatch::Watch(std::int64_t pid, std::function<void()> ended) {
    Cancel();
    if (!state_->window) return false;
    state_->process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!state_->process) return false;
    // Number and callback are set before registering, because a process that has already ended
    // signals at once. Cancel has waited for the old callback, so no pool thread reads the number
    // while it changes.
    ++state_->number;
    state_->ended = std::move(ended);
    // An ended process stays signalled, so without WT_EXECUTEONLYONCE the wait would fire again
    // and again.
    if (!RegisterWaitForSingleObject(&state_->wait, state_->process, &State::Signalled,
                                     state_.get(), INFINITE, WT_EXECUTEONLYONCE)) {
        state_->wait = nullptr;
        state_->Cancel();
        return false;
    }
    return true;
}

void Win32ProcessWatch::Cancel() { state_->Cancel(); }

}  // namespace dormivo::os
