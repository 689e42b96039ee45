/*
 * Builds the per-user folder paths and splits paths into their parts. The four Extract functions
 * rest on FileNameStart, which alone decides where the file name begins, so path and name always
 * join to the original text. GetAppSettingsDir combines the application-data folder with the
 * executable's base name and asks the file system on every call.
 */
#include "storage/get_path.h"

#include "platform/rtl/exceptions.h"

namespace dormivo {

namespace {

#ifdef _WIN32
constexpr std::string_view kNameDelimiters = "\\:";
#else
constexpr std::string_view kNameDelimiters{&os::kPathDelim, 1};
#endif

// Gives the index just past the last delimiter, or 0 without one. A path ending in a delimiter
// gives its own length, so the file name is then empty.
std::size_t FileNameStart(std::string_view path) {
    const auto delimiter = path.find_last_of(kNameDelimiters);
    return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

std::string BaseName(os::ShellFolders& folders) {
    return ExtractFileNameNoExt(folders.ExecutablePath());
}

}  // namespace

std::string GetSpecialFolderPath(os::ShellFolders& folders, int csidl) {
    return folders.GetSpecialFolderPath(csidl);
}

std::string GetAppDataDir(os::ShellFolders& folders) {
    return GetSpecialFolderPath(folders, os::kCsidlAppData) + os::kPathDelim;
}

std::string GetStartupDir(os::ShellFolders& folders) {
    return GetSpecialFolderPath(folders, os::kCsidlStartup) + os::kPathDelim;
}

std::string ExtractFileName(std::string_view path) {
    return std::string(path.substr(FileNameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
    return std::string(path.substr(0, FileNameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
    // Looks for the dot in the name only, so that one in a folder's name does not count: with "/"
    // as delimiter, "a.d/run" has no extension.
    const std::string name = ExtractFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ExtractFileNameNoExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    return name.substr(0, name.rfind('.'));
}

std::string GetAppSettingsDir(const StorageLocation& location) {
    const std::string folder = GetAppDataDir(location.Folders) + BaseName(location.Folders);
    if (!location.Files.DirectoryExists(folder)) {
        const std::uint32_t error = location.Files.MakeDirectory(folder + os::kPathDelim);
        if (error != os::kErrorSuccess) throw EInOutError(InOutErrorText(error));
    }
    return folder + os::kPathDelim;
}

std::string InOutErrorText(std::uint32_t errorCode) {
    switch (errorCode) {
        case os::kErrorFileNotFound:
            return "File not found";
        case os::kErrorPathNotFound:
            return "Invalid filename";
        case os::kErrorTooManyOpenFiles:
            return "Too many open files";
        case os::kErrorAccessDenied:
            return "File access denied";
        default:
            // Any other code is shown by its number: 112 gives "I/O error 112".
            return "I/O error " + std::to_string(errorCode);
    }
}

}  // namespace dormivo
