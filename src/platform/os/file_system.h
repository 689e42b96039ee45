// The few file operations the settings file and the startup shortcut need.
// Paths are UTF-8 texts. Each platform supplies a back end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/error_codes.h"
#include "platform/os/system_error.h"

namespace dormivo::os {

// The one path separator of the platform.
#ifdef _WIN32
inline constexpr char kPathDelim = '\\';
#else
inline constexpr char kPathDelim = '/';
#endif

enum class ReadStatus {
    Ok,
    NotFound,  // no such file (or its folder is missing)
    Failed,    // it is there but cannot be read: not a file, no right, I/O error
    TooLarge,  // a plain file larger than kMaxReadBytes: not read
};

// The largest file a read takes. The program's own files are a few
// kilobytes; a huge (or sparse) file put in their place must not cost
// seconds and gigabytes of memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{4} << 20;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates this one folder; its parent must exist. Returns kErrorSuccess
    // or the system error code (Windows numbering).
    virtual std::uint32_t MakeDirectory(const std::string& path) = 0;
    // True for an existing plain file; false for a folder, nothing, or
    // anything else (a FIFO or a device, whose reading could block).
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // The whole content of a plain file of at most kMaxReadBytes. Never
    // blocks: anything else (a FIFO, a device) is Failed without being
    // opened for a wait.
    virtual ReadStatus ReadFileBytes(const std::string& path, std::string& bytes) = 0;
    // Gives the file exactly these bytes, creating it when missing. The old
    // content is replaced in one step: after a crash or a power loss the file
    // holds either the old or the new bytes, never a mix and never nothing.
    // A file that could not be written in place (no right, not a file) is
    // left alone and the call fails.
    virtual bool WriteFileAtomically(const std::string& path, std::string_view bytes) = 0;

    // Why the last call of this object that failed (MakeDirectory,
    // RemoveFile, WriteFileAtomically) failed, in the system's words.
    virtual SystemError LastError() const {
        return {kErrorGenFailure, "The file operation failed"};
    }
};

}  // namespace dormivo::os
