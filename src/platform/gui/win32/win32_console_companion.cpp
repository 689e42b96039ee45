// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_console_companion.h"

#include <string>

#include "platform/gui/win32/win32_api.h"

namespace dormivo::gui::win32 {

namespace {

// Carries the event's name from RunConsoleCompanion to TakeCompanionEvent in the started program.
constexpr const wchar_t* kVariable = L"DORMIVO_COMPANION";

// A console takes the UTF-16 text directly. A file or pipe, or a character device that is no
// console and so fails WriteConsoleW, gets UTF-8 bytes instead.
void WriteError(const std::wstring& text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (!error || error == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (GetFileType(error) == FILE_TYPE_CHAR &&
        WriteConsoleW(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    // The first call only measures. The length is passed explicitly, so no terminating null is
    // counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The arguments exactly as typed: the command line after the program's
// name, which the system reads up to the closing quote or the first blank.
std::wstring ArgumentsOf(const wchar_t* commandLine) {
    // For "C:\a b\dormivo" --status the rest is " --status": the leading blank stays and separates
    // the arguments from the new quoted program name.
    const wchar_t* at = commandLine;
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"') ++at;
        if (*at) ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t') ++at;
    }
    return at;
}

// dormivo.exe in the companion's own folder, under its own base name.
std::wstring ProgramBeside() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut off, so the buffer doubles and
        // the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    // A dot counts only after the last slash. C:\v1.2\dormivo.com becomes C:\v1.2\dormivo.exe, and
    // C:\v1.2\dormivo keeps its folder whole and just gains the extension.
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
    return path + L".exe";
}

// A standard handle the child may inherit, or null.
HANDLE Inheritable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
    // CreateProcessW passes on only handles marked inheritable, even when it is told to inherit.
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

}  // namespace

int RunConsoleCompanion() {
    const std::wstring program = ProgramBeside();
    std::wstring commandLine = L"\"" + program + L"\"" + ArgumentsOf(GetCommandLineW());
    // The process id and the tick count keep companions running side by side from sharing an
    // event. The Local prefix confines the name to this session.
    const std::wstring eventName = L"Local\\DormivoCompanion-" +
                                   std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(GetTickCount64());
    // Manual reset and initially unset: once signalled it stays so, even if the program signals
    // before the wait below begins.
    const HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    // Must come before CreateProcessW, which gives the child a copy of this environment because no
    // other is passed.
    if (started) SetEnvironmentVariableW(kVariable, eventName.c_str());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = Inheritable(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // The command line goes in as a writable buffer, since CreateProcessW may modify it.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        WriteError(L"dormivo: cannot start " + program + L" (error " +
                   std::to_wstring(GetLastError()) + L")\r\n");
        return 1;
    }
    CloseHandle(process.hThread);
    const HANDLE waits[] = {process.hProcess, started};
    // Without an event only the process is waited for. If both are signalled, the lower index is
    // reported, so a program that has already ended still passes on its own exit status.
    const DWORD which = WaitForMultipleObjects(started ? 2 : 1, waits, FALSE, INFINITE);
    DWORD status = 1;
    // The program has its windows now: a command prompt gets its prompt back.
    if (which == WAIT_OBJECT_0 + 1)
        status = 0;
    else
        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (started) CloseHandle(started);
    return static_cast<int>(status);
}

std::wstring TakeCompanionEvent() {
    wchar_t name[128];
    const DWORD length = GetEnvironmentVariableW(kVariable, name, 128);
    // Zero means the variable is unset or empty. A name that does not fit returns the size needed,
    // at least 128, and the buffer is then not used.
    if (length == 0 || length >= 128) return {};
    SetEnvironmentVariableW(kVariable, nullptr);
    return std::wstring(name, length);
}

void ReleaseCompanion(const std::wstring& event) {
    if (event.empty()) return;
    // Opening fails when the companion has already ended and no other handle keeps the event
    // alive; there is then nobody to release.
    if (const HANDLE handle = OpenEventW(EVENT_MODIFY_STATE, FALSE, event.c_str())) {
        SetEvent(handle);
        CloseHandle(handle);
    }
}

}  // namespace dormivo::gui::win32
