// The platform's shortcut files: a shell link (.lnk) on Windows, a desktop
// entry (.desktop) on Linux. Used for the startup shortcut.
#pragma once

#include <optional>
#include <string>

#include "platform/os/system_error.h"

namespace dormivo::os {

struct ShellLink {
    std::string Path;              // the program started
    std::string Arguments;         // the text after the program, as given (" -s")
    std::string WorkingDirectory;  // the folder it starts in
    std::string Description;
    bool operator==(const ShellLink&) const = default;
};

class ShortcutWriter {
public:
    virtual ~ShortcutWriter() = default;

    // The extension of this platform's shortcut files, with its dot.
    virtual std::string LinkExtension() const = 0;
    // Writes the shortcut, replacing a file of that name; why it could not be
    // saved, or nothing. Throws the platform's error when the link object
    // itself cannot be made.
    virtual std::optional<SystemError> Save(const ShellLink& link, const std::string& linkFile) = 0;
    // Reads a shortcut back; nothing when the file is missing or no shortcut.
    virtual std::optional<ShellLink> Load(const std::string& linkFile) = 0;
};

}  // namespace dormivo::os
