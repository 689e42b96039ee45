// The file operations on POSIX systems. An atomic write goes through a
// temporary file in the same folder that is flushed to the disk and then
// renamed over the target.
#pragma once

#include "platform/os/file_system.h"

namespace dormivo::os {

class PosixFileSystem : public FileSystem {
public:
    bool DirectoryExists(const std::string& path) override;
    std::uint32_t MakeDirectory(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    ReadStatus ReadFileBytes(const std::string& path, std::string& bytes) override;
    bool WriteFileAtomically(const std::string& path, std::string_view bytes) override;
    SystemError LastError() const override;

    // The steps of an atomic write, in order.
    enum class WriteStep { TempCreated, TempWritten, TempSynced, Renamed };

    // The Windows-numbered code for an errno value.
    static std::uint32_t SystemErrorCode(int posixError);

protected:
    // Runs after each step; lets tests stop the process at that point.
    virtual void AfterWriteStep(WriteStep) {}

private:
    bool WriteAtomically(const std::string& path, std::string_view bytes);
    // Keeps errno's account of a failure for LastError; passes done on.
    bool Noted(bool done) const;

    mutable SystemError lastError_;
};

}  // namespace dormivo::os
