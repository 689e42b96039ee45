// SPDX-License-Identifier: MIT
// What a command line asks for, decided before any window exists: the
// window (shown, or hidden with "-s" as the first argument), a verb for the
// program of this session, --help or --version, or a usage error (exit
// status 2, nothing opened). Words that do not begin with "--" start the
// program as they always did; every word that does is read by the table of
// verb_table.h, so a misspelt option never opens a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/control_verbs.h"

namespace dormivo {

enum class LaunchKind { Window, Hidden, Verb, Help, Version, UsageError };

struct CommandLineIntent {
    LaunchKind kind = LaunchKind::Window;
    // Verb: the request, as the parser read it.
    std::optional<ControlRequest> request;
    // UsageError: the one-line message that names the bad word.
    std::string error;
};

// arguments: the command line without the program's path.
CommandLineIntent ParseCommandLine(const std::vector<std::string>& arguments);

// What a usage error prints on standard error: "<name>: <error>", then the
// synopsis and a pointer to --help.
std::string UsageErrorText(std::string_view programName, std::string_view error);

}  // namespace dormivo
