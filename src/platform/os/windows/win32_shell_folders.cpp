/*
 * Asks the shell for special folders on each call, while the executable's path is read once in the
 * constructor and kept; a failed lookup gives an empty string in both cases.
 */
#include "platform/os/windows/win32_shell_folders.h"

#include <vector>

#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

std::string Win32ShellFolders::GetSpecialFolderPath(int csidl) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &items))) return {};
    wchar_t path[MAX_PATH] = {};
    const bool found = ::SHGetPathFromIDListW(items, path) != 0;
    ::CoTaskMemFree(items);
    return found ? Utf8FromWide(path) : std::string();
}

namespace {

std::string RunningExecutable() {
    // A path longer than MAX_PATH fills the buffer exactly: try a larger one.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return {};
        // A length below the size means the whole path fitted; a cut-off path returns the size
        // itself. The buffer doubles from 260 to 520 and so on, and the search gives up once 33280
        // is also too small.
        if (length < size) return Utf8FromWide(std::wstring_view(buffer.data(), length));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

Win32ShellFolders::Win32ShellFolders() : executablePath_(RunningExecutable()) {}

}  // namespace dormivo::os
