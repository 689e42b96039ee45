// Shortcut files of the Windows shell (.lnk), written and read through the
// shell's link object with the wide-character interfaces, so any path
// works. OLE is initialised for the calling thread around each use.
#pragma once

#include "platform/os/shortcut_writer.h"

namespace dormivo::os {

// The shell's link object, {00021401-0000-0000-C000-000000000046}.
inline constexpr const char* kShellLinkClassId = "{00021401-0000-0000-C000-000000000046}";

class ShellLinkWriter : public ShortcutWriter {
public:
    std::string LinkExtension() const override;
    // Icon, show command and hot key keep the shell's defaults. Throws
    // EOSError ("<system text>, ClassID: {...}") when the link object cannot
    // be created and Exception("Interface not supported") when it lacks the
    // file interface.
    std::optional<SystemError> Save(const ShellLink& link, const std::string& linkFile) override;
    std::optional<ShellLink> Load(const std::string& linkFile) override;
};

}  // namespace dormivo::os
