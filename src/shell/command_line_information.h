// SPDX-License-Identifier: MIT
// The two informational options every command-line program answers:
// "--help" or "--version" prints a text and ends the program before any
// window exists (command_line.h decides).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dormivo {

// The program's version, from the project's version in the build.
std::string_view ProgramVersion();

// The usage text for a program called programName: the synopsis, then
// every option of the table with its help.
std::string UsageText(std::string_view programName);
// The "Usage:" lines alone.
std::string UsageSynopsis(std::string_view programName);
// The program's name for its messages: the executable's base name.
std::string ProgramBaseName(const std::string& path);
// "Dormivo <version>" and the copyright and licence lines.
std::string VersionText();

// The text to print instead of starting, or nothing. The command line is
// the executable's path followed by the arguments.
std::optional<std::string> CommandLineInformation(const std::vector<std::string>& commandLine);

// Writes text to stream and flushes it: 0 when all of it was written, 1
// otherwise (a closed pipe, a full disk), as the program's exit status.
int WriteInformation(std::string_view text, std::FILE* stream = stdout);

}  // namespace dormivo
