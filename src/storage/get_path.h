// Per-user folders and file names: the application-data and Startup
// folders, the executable's base name and the settings folder. Every folder
// result ends in the path separator; nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/file_system.h"
#include "platform/os/shell_folders.h"

namespace dormivo {

// Where the per-user files live and how they are reached.
struct StorageLocation {
    os::ShellFolders& Folders;
    os::FileSystem& Files;
};

// The folder's path as the shell gives it, without a trailing separator.
std::string GetSpecialFolderPath(os::ShellFolders& folders, int csidl);
std::string GetAppDataDir(os::ShellFolders& folders);
std::string GetStartupDir(os::ShellFolders& folders);

// The file-name part of a path (after the last separator, on Windows also
// after a drive colon).
std::string ExtractFileName(std::string_view path);
// The path up to and including its last separator.
std::string ExtractFilePath(std::string_view path);
// From the last "." of the file-name part on; empty without one.
std::string ExtractFileExt(std::string_view path);
// The file-name part without its extension: Dormivo.exe gives Dormivo,
// a.b.exe gives a.b, run gives run, .ini gives an empty text.
std::string ExtractFileNameNoExt(std::string_view path);

// The settings folder, application-data folder + executable base name +
// separator. Creates its last level when missing; EInOutError when that
// fails.
std::string GetAppSettingsDir(const StorageLocation& location);

// The run-time library's text for a failed folder creation.
std::string InOutErrorText(std::uint32_t errorCode);

}  // namespace dormivo
