#include "platform/os/xdg/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>

#include "platform/os/temporary_names.h"

namespace dormivo::os {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the close reports an error (data not written).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A symbolic link is written through: its target is replaced, the link stays.
bool ResolveTarget(const std::string& path, std::string& target) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        target = path;
        return true;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return false;
    target = resolved;
    std::free(resolved);
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A new file next to the target that no other writer uses.
int CreateTempFile(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const auto slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + TemporaryName(name, ::getpid(), seed, counter++);
        // 0666 lets the umask decide, as for any newly created file.
        const int fd = OpenRetrying(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// True when no process has this id (one of another user still counts).
bool ProcessIsGone(std::uint64_t pid) {
    if (pid == 0 || pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// Removes what killed writes of the target left: only our own temporary
// names, only plain files, only those whose writer has gone or that are old
// enough that no write still runs.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::time_t limit = std::time(nullptr) - kStaleTemporarySeconds;
    while (const dirent* entry = ::readdir(dir)) {
        const auto writer = TemporaryWriterOf(entry->d_name, name);
        if (!writer) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_mtime < limit || ProcessIsGone(*writer))) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
    FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir) ::fsync(dir.Get());  // best effort: the rename itself is done
}

}  // namespace

std::uint32_t PosixFileSystem::SystemErrorCode(int posixError) {
    switch (posixError) {
        case 0:
            return kErrorSuccess;
        case ENOENT:
        case ENOTDIR:
            return kErrorPathNotFound;
        case EMFILE:
        case ENFILE:
            return kErrorTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrorAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return kErrorDiskFull;
        case EEXIST:
            return kErrorAlreadyExists;
        case ENAMETOOLONG:
            return kErrorFilenameExcedRange;
        default:
            return kErrorIoDevice;
    }
}

bool PosixFileSystem::DirectoryExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint32_t PosixFileSystem::MakeDirectory(const std::string& path) {
    // Per-user folders are private, as the XDG base directories are.
    return Noted(::mkdir(path.c_str(), 0700) == 0) ? kErrorSuccess : lastError_.code;
}

bool PosixFileSystem::FileExists(const std::string& path) {
    // A FIFO, socket or device is no file of ours: reading it could block.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Noted(false);
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return Noted(false);
    }
    return Noted(::unlink(path.c_str()) == 0);
}

ReadStatus PosixFileSystem::ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Only a plain file is opened: opening a FIFO waits for a writer, and a
    // device may never end. The non-blocking open covers a file swapped for
    // one of those between the two checks.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::NotFound : ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) return ReadStatus::Failed;
    FileDescriptor file(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!file) {
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::NotFound : ReadStatus::Failed;
    }
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Failed;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes) return ReadStatus::TooLarge;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (count == 0) return ReadStatus::Ok;
        bytes.append(buffer, static_cast<std::size_t>(count));
        // It grew while being read.
        if (bytes.size() > kMaxReadBytes) {
            bytes.clear();
            return ReadStatus::TooLarge;
        }
    }
}

bool PosixFileSystem::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return Noted(WriteAtomically(path, bytes));
}

bool PosixFileSystem::Noted(bool done) const {
    if (!done) lastError_ = {SystemErrorCode(errno), std::strerror(errno)};
    return done;
}

SystemError PosixFileSystem::LastError() const { return lastError_; }

// errno tells why it failed.
bool PosixFileSystem::WriteAtomically(const std::string& path, std::string_view bytes) {
    std::string target;
    if (!ResolveTarget(path, target)) return false;

    // An existing file must be one we could have written in place; its
    // permission bits and owner carry over to the new content.
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        // The kernel's own write check: mode bits, read-only mounts, the
        // immutable flag; without opening the file, which watchers would see.
        if (!S_ISREG(old.st_mode)) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
            return false;
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }

    RemoveStaleTemporaries(target);
    std::string tempPath;
    FileDescriptor temp(CreateTempFile(target, tempPath));
    if (!temp) return false;
    AfterWriteStep(WriteStep::TempCreated);
    bool ok = true;
    if (exists) {
        // Only the super-user can give a file away; for others this keeps
        // their own file as it is, so a failure here is no error.
        [[maybe_unused]] const int owner = ::fchown(temp.Get(), old.st_uid, old.st_gid);
        ok = ::fchmod(temp.Get(), old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(temp.Get(), bytes);
    if (ok) AfterWriteStep(WriteStep::TempWritten);
    ok = ok && ::fsync(temp.Get()) == 0;
    ok = temp.Close() && ok;
    if (ok) AfterWriteStep(WriteStep::TempSynced);
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        errno = error;
        return false;
    }
    AfterWriteStep(WriteStep::Renamed);
    SyncFolder(FolderOf(target));
    return true;
}

}  // namespace dormivo::os
