// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_information_output.h"

#include <optional>

#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

namespace {

// Files and pipes take Windows line ends; a console and a message box
// break lines at "\n" themselves.
std::string WithCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The console of the parent process (a command prompt), attached for the
// time of one write.
bool WriteToParentConsole(const std::string& text) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
        // The prompt is back already: start on a line of our own.
        const std::wstring wide = WideFromUtf8("\n" + text);
        DWORD count = 0;
        written =
            WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &count, nullptr) &&
            count == wide.size();
        CloseHandle(console);
    }
    FreeConsole();
    return written;
}

// Writes to a standard handle: nothing when there is none it can write to
// (a GUI program started from the desktop), else whether all of it went out.
std::optional<bool> WriteToStandard(DWORD which, const std::string& text) {
    HANDLE output = GetStdHandle(which);
    if (!output || output == INVALID_HANDLE_VALUE) return std::nullopt;
    const DWORD type = GetFileType(output);
    // A file or a pipe that fails has failed for good.
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) return WriteAll(output, WithCrLf(text));
    // A character device (NUL, a console, a terminal under Wine) takes the
    // text if it can; a console handle this GUI process may not write to
    // does not.
    if (type == FILE_TYPE_CHAR && WriteAll(output, WithCrLf(text))) return true;
    return std::nullopt;
}

}  // namespace

int ShowInformation(const std::string& text, const std::string& caption) {
    if (const auto written = WriteToStandard(STD_OUTPUT_HANDLE, text)) return *written ? 0 : 1;
    if (WriteToParentConsole(text)) return 0;
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                MB_OK | MB_ICONINFORMATION);
    return 0;
}

void WriteAnswer(const std::string& text, bool error) {
    if (!WriteToStandard(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, text))
        WriteToParentConsole(text);
}

void ShowStartError(const std::string& text, const std::string& caption) {
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace dormivo::gui::win32
