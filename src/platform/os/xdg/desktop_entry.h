// Desktop entry files (the freedesktop.org Desktop Entry format) as far as
// autostart entries need them: escaping of values, quoting of the program
// in the Exec key, and reading back what we wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/shortcut_writer.h"

namespace dormivo::os::xdg {

// A value of type string: backslash, line breaks, tabs and a leading blank
// escaped, so the value reads back as it was.
std::string EscapeValue(std::string_view value);
std::string UnescapeValue(std::string_view value);

// One argument of the Exec key, quoted in whole: ", `, $ and \ get a
// backslash and % is doubled. EscapeValue still applies to the whole key.
std::string QuoteExecArgument(std::string_view argument);

// The Exec value (before EscapeValue) that starts link.Path with
// link.Arguments appended as they stand: the quoted path, through the shell
// when it holds a % (GLib would not find the program otherwise).
std::string ExecValue(const ShellLink& link);

// The [Desktop Entry] group of an autostart entry that starts link.Path with
// link.Arguments appended as they stand (" -s"), in link.WorkingDirectory.
std::string FormatAutostartEntry(const ShellLink& link, std::string_view name);
// Reads back an entry written by FormatAutostartEntry; nothing when the text
// has no [Desktop Entry] group with an Exec key.
std::optional<ShellLink> ParseAutostartEntry(std::string_view text);

}  // namespace dormivo::os::xdg
