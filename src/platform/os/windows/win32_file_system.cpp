#include "platform/os/windows/win32_file_system.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/os/temporary_names.h"
#include "platform/os/windows/system_message.h"
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (*this) ::CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now; false when the close reports an error.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

DWORD Attributes(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

// Another process (a virus scanner, an indexer, a backup program) may hold
// the file for a moment. A call that fails for that reason is tried again
// for about this long; the last error stays that of the last try.
constexpr ULONGLONG kSharingRetryMilliseconds = 2000;
constexpr DWORD kSharingRetryPause = 50;

// Replacing a file that another process holds open without delete sharing
// fails with "access denied" rather than a sharing violation; the replace
// counts that as held too (the write access was checked before).
enum class AccessDenied { Fails, MeansHeld };

template <typename Call>
bool RetryWhileShared(Call call, AccessDenied accessDenied = AccessDenied::Fails) {
    const ULONGLONG deadline = ::GetTickCount64() + kSharingRetryMilliseconds;
    for (;;) {
        if (call()) return true;
        const DWORD error = ::GetLastError();
        const bool shared =
            error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
            (accessDenied == AccessDenied::MeansHeld && error == ERROR_ACCESS_DENIED);
        if (!shared || ::GetTickCount64() >= deadline) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(kSharingRetryPause);
    }
}

HANDLE OpenRetrying(const std::wstring& path, DWORD access) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    RetryWhileShared([&] {
        handle = ::CreateFileW(path.c_str(), access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}

std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring NameOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// True when no process has this id: OpenProcess refuses an id nobody has
// with ERROR_INVALID_PARAMETER (access denied means it runs), and a handle
// may still name a process that has ended.
bool ProcessIsGone(std::uint64_t pid) {
    if (pid == 0 || pid > 0xFFFFFFFFu) return false;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

// Removes what killed writes of the target left: only our own temporary
// names, only plain files, only those whose writer has gone or that are old
// enough that no write still runs.
void RemoveStaleTemporaries(const std::wstring& target) {
    const std::wstring folder = FolderOf(target);
    const std::string name = Utf8FromWide(NameOf(target));
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileW((folder + L"." + NameOf(target) + L".tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
    };
    constexpr ULONGLONG kTicksPerSecond = 10000000;
    const ULONGLONG limit = ticks(now) - kStaleTemporarySeconds * kTicksPerSecond;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const auto writer = TemporaryWriterOf(Utf8FromWide(found.cFileName), name);
        if (!writer) continue;
        if (ticks(found.ftLastWriteTime) < limit || ProcessIsGone(*writer)) {
            ::DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// An existing target must be a file we could have written in place: not a
// folder, not read-only, and one the system lets us open for writing.
bool WritableInPlace(const std::wstring& target) {
    const DWORD attributes = Attributes(target);
    if (attributes == kNoAttributes) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Opening changes nothing in the file; it asks the system's access check.
    FileHandle probe(OpenRetrying(target, GENERIC_WRITE));
    return static_cast<bool>(probe);
}

// A new file next to the target that no other writer uses.
HANDLE CreateTempFile(const std::wstring& target, std::wstring& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::wstring folder = FolderOf(target);
    const std::string name = Utf8FromWide(NameOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + WideFromUtf8(TemporaryName(name, ::GetCurrentProcessId(),
                                                       ::GetTickCount(), counter++));
        const HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool Win32FileSystem::DirectoryExists(const std::string& path) {
    const DWORD attributes = Attributes(WideFromUtf8(path));
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint32_t Win32FileSystem::MakeDirectory(const std::string& path) {
    return Noted(::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != 0) ? kErrorSuccess
                                                                               : lastError_.code;
}

bool Win32FileSystem::FileExists(const std::string& path) {
    const DWORD attributes = Attributes(WideFromUtf8(path));
    return attributes != kNoAttributes && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
    return Noted(::DeleteFileW(WideFromUtf8(path).c_str()) != 0);
}

ReadStatus Win32FileSystem::ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FileHandle file(OpenRetrying(WideFromUtf8(path), GENERIC_READ));
    if (!file) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadStatus::NotFound
                                                                              : ReadStatus::Failed;
    }
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return ReadStatus::Failed;
    char buffer[65536];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) {
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (count == 0) return ReadStatus::Ok;
        bytes.append(buffer, count);
        if (bytes.size() > kMaxReadBytes) {
            bytes.clear();
            return ReadStatus::TooLarge;
        }
    }
}

bool Win32FileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return Noted(WriteAtomically(path, bytes));
}

bool Win32FileSystem::Noted(bool done) const {
    if (!done) {
        const DWORD code = ::GetLastError();
        lastError_ = {code, SystemMessage(code)};
    }
    return done;
}

SystemError Win32FileSystem::LastError() const { return lastError_; }

// GetLastError tells why it failed.
bool Win32FileSystem::WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::wstring target = WideFromUtf8(path);
    if (!WritableInPlace(target)) return false;

    RemoveStaleTemporaries(target);
    std::wstring tempPath;
    FileHandle temp(CreateTempFile(target, tempPath));
    if (!temp) return false;
    bool ok = WriteAll(temp.Get(), bytes);
    ok = ok && ::FlushFileBuffers(temp.Get());
    ok = temp.Close() && ok;
    ok =
        ok && RetryWhileShared(
                  [&] {
                      return ::MoveFileExW(tempPath.c_str(), target.c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
                  },
                  AccessDenied::MeansHeld);
    if (!ok) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(tempPath.c_str());
        ::SetLastError(error);
    }
    return ok;
}

}  // namespace dormivo::os
