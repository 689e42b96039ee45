// SPDX-License-Identifier: MIT
// The two informational options every command-line program answers: a
// first argument exactly "--help" or "--version" prints a text and ends the
// program before any window exists. A first argument that is a verb
// (control_verbs.h) drives the running program; every other command line
// starts the program as usual (only a first argument "-s" means something
// there).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "about/program_version.h"

namespace dormivo {

// The usage text for a program called programName.
std::string UsageText(std::string_view programName);
// "Dormivo <version>" and the copyright and licence lines.
std::string VersionText();

// The text to print instead of starting, or nothing. The command line is
// the executable's path followed by the arguments.
std::optional<std::string> CommandLineInformation(const std::vector<std::string>& commandLine);

// Writes text to stream and flushes it: 0 when all of it was written, 1
// otherwise (a closed pipe, a full disk), as the program's exit status.
int WriteInformation(std::string_view text, std::FILE* stream = stdout);

}  // namespace dormivo
