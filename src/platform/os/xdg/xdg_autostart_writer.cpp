/*
 * Stores an autostart entry as desktop entry text and reads it back, doing all disk work through
 * the file operations it was given. Save checks the path's encoding, creates missing folders and
 * then writes, stopping at the first failure; an empty result means success. Load returns nothing
 * when the file cannot be read, and otherwise whatever the parser makes of its text.
 */
#include "platform/os/xdg/xdg_autostart_writer.h"

#include "platform/os/xdg/desktop_entry.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsUtf8(const std::string& text) { return Utf8FromWide(WideFromUtf8(text)) == text; }

// Only the last suffix goes: "/a/my.app.desktop" gives "my.app". The folder is cut off first, so a
// dot in a folder name is never taken for the extension.
std::string NameWithoutExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

// Parents come first; the recursion ends at an existing folder or at the empty string FolderOf
// gives for "/x".
bool XdgAutostartWriter::MakeFolders(const std::string& folder) {
    if (folder.empty() || files_.DirectoryExists(folder)) return true;
    if (!MakeFolders(FolderOf(folder))) return false;
    return files_.MakeDirectory(folder) == kErrorSuccess;
}

std::optional<SystemError> XdgAutostartWriter::Save(const ShellLink& link,
                                                    const std::string& linkFile) {
    // A desktop entry is UTF-8 text: a path that is not cannot be named in it.
    if (!IsUtf8(link.Path)) {
        return SystemError{kErrorInvalidParameter,
                           "The program's path is not valid UTF-8 text, so no autostart entry can "
                           "name it: " +
                               Utf8FromWide(WideFromUtf8(link.Path)) +
                               ". Move the program to a folder whose name is valid UTF-8"};
    }
    // The || stops at the first failure, so LastError is read before another file operation runs.
    if (!MakeFolders(FolderOf(linkFile)) ||
        !files_.WriteFileAtomically(
            linkFile, xdg::FormatAutostartEntry(link, NameWithoutExtension(linkFile)))) {
        return files_.LastError();
    }
    return std::nullopt;
}

std::optional<ShellLink> XdgAutostartWriter::Load(const std::string& linkFile) {
    std::string text;
    if (files_.ReadFileBytes(linkFile, text) != ReadStatus::Ok) return std::nullopt;
    return xdg::ParseAutostartEntry(text);
}

}  // namespace dormivo::os
