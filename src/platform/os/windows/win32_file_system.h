// The file operations on Windows, through the wide-character API so any
// path works. An atomic write goes through a temporary file in the same
// folder that is flushed to the disk and then moved over the target.
#pragma once

#include "platform/os/file_system.h"

namespace dormivo::os {

class Win32FileSystem : public FileSystem {
public:
    bool DirectoryExists(const std::string& path) override;
    std::uint32_t MakeDirectory(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    ReadStatus ReadFileBytes(const std::string& path, std::string& bytes) override;
    bool WriteFileAtomically(const std::string& path, std::string_view bytes) override;
    SystemError LastError() const override;

private:
    bool WriteAtomically(const std::string& path, std::string_view bytes);
    // Keeps GetLastError's account of a failure for LastError; passes done on.
    bool Noted(bool done) const;

    mutable SystemError lastError_;
};

}  // namespace dormivo::os
