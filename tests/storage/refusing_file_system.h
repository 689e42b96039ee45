// Passes every call to a real file system except those a test makes fail:
// writes to one file (as a read-only file would refuse them, also for the
// super-user), reads of one file, writes after a number of them, or the
// creation of folders, the removal of one file. Counts the reads and the writes that went through.
#pragma once

#include <optional>
#include <string>

#include "platform/os/file_system.h"

namespace dormivo::test {

class RefusingFileSystem : public os::FileSystem {
public:
    explicit RefusingFileSystem(os::FileSystem& real) : real_(real) {}

    std::string readOnlyFile;
    std::string unreadableFile;
    std::string unremovableFile;
    // Writes that succeed before every further one fails; none when unset.
    std::optional<int> writesAllowed;
    std::optional<std::uint32_t> makeDirectoryError;
    int writes = 0;
    int reads = 0;

    bool DirectoryExists(const std::string& path) override { return real_.DirectoryExists(path); }
    std::uint32_t MakeDirectory(const std::string& path) override {
        return makeDirectoryError ? *makeDirectoryError : real_.MakeDirectory(path);
    }
    bool FileExists(const std::string& path) override { return real_.FileExists(path); }
    bool RemoveFile(const std::string& path) override {
        if (path == unremovableFile) return Refuse();
        refused_ = false;
        return real_.RemoveFile(path);
    }
    os::ReadStatus ReadFileBytes(const std::string& path, std::string& bytes) override {
        ++reads;
        if (path == unreadableFile) return os::ReadStatus::Failed;
        return real_.ReadFileBytes(path, bytes);
    }
    bool WriteFileAtomically(const std::string& path, std::string_view bytes) override {
        if (path == readOnlyFile || (writesAllowed && writes >= *writesAllowed)) return Refuse();
        refused_ = false;
        ++writes;
        return real_.WriteFileAtomically(path, bytes);
    }
    os::SystemError LastError() const override { return refused_ ? kRefused : real_.LastError(); }

    // What a refusal of this fake reports.
    inline static const os::SystemError kRefused{os::kErrorAccessDenied, "Access is denied."};

private:
    bool Refuse() {
        refused_ = true;
        return false;
    }

    os::FileSystem& real_;
    bool refused_ = false;
};

}  // namespace dormivo::test
