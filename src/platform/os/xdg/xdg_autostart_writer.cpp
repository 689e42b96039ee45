#include "platform/os/xdg/xdg_autostart_writer.h"

#include "platform/os/xdg/desktop_entry.h"

namespace dormivo::os {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameWithoutExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

bool XdgAutostartWriter::MakeFolders(const std::string& folder) {
    if (folder.empty() || files_.DirectoryExists(folder)) return true;
    if (!MakeFolders(FolderOf(folder))) return false;
    return files_.MakeDirectory(folder) == kErrorSuccess;
}

std::optional<SystemError> XdgAutostartWriter::Save(const ShellLink& link,
                                                    const std::string& linkFile) {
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
