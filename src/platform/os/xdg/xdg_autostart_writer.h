// Startup shortcuts on Linux: XDG autostart entries, desktop entry files
// that desktop sessions start at log-on. Written atomically through the
// file operations given.
#pragma once

#include "platform/os/file_system.h"
#include "platform/os/shortcut_writer.h"

namespace dormivo::os {

class XdgAutostartWriter : public ShortcutWriter {
public:
    explicit XdgAutostartWriter(FileSystem& files) : files_(files) {}

    std::string LinkExtension() const override { return ".desktop"; }
    // The entry's Name is the link file's name without its extension, as a
    // shell link is shown under its file name. Missing folders of the link
    // file are created first: unlike the Startup folder on Windows, the
    // autostart folder often does not exist yet.
    std::optional<SystemError> Save(const ShellLink& link, const std::string& linkFile) override;
    std::optional<ShellLink> Load(const std::string& linkFile) override;

private:
    bool MakeFolders(const std::string& folder);

    FileSystem& files_;
};

}  // namespace dormivo::os
