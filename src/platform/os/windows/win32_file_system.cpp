#include "platform/os/windows/win32_file_system.h"

#include <algorithm>
#include <atomic>

#include "platform/os/windows/wide_text.h"
#include "platform/os/windows/windows_api.h"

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
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    // Opening changes nothing in the file; it asks the system's access check.
    FileHandle probe(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(probe);
}

// A new file next to the target that no other writer uses.
HANDLE CreateTempFile(const std::wstring& target, std::wstring& tempPath) {
    static std::atomic<unsigned> counter{0};
    const auto separator = target.find_last_of(L"\\/");
    const std::wstring folder =
        separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    const std::wstring name =
        separator == std::wstring::npos ? target : target.substr(separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + L"." + name + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) +
                   L"-" + std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(counter++);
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
    return ::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) ? kErrorSuccess
                                                                   : ::GetLastError();
}

bool Win32FileSystem::FileExists(const std::string& path) {
    const DWORD attributes = Attributes(WideFromUtf8(path));
    return attributes != kNoAttributes && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
    return ::DeleteFileW(WideFromUtf8(path).c_str()) != 0;
}

ReadStatus Win32FileSystem::ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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
    }
}

bool Win32FileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::wstring target = WideFromUtf8(path);
    if (!WritableInPlace(target)) return false;

    std::wstring tempPath;
    FileHandle temp(CreateTempFile(target, tempPath));
    if (!temp) return false;
    bool ok = WriteAll(temp.Get(), bytes);
    ok = ok && ::FlushFileBuffers(temp.Get());
    ok = temp.Close() && ok;
    ok = ok && ::MoveFileExW(tempPath.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) ::DeleteFileW(tempPath.c_str());
    return ok;
}

}  // namespace dormivo::os
