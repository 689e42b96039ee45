// SPDX-License-Identifier: MIT
// Every verb and option of the command line, declared once: its word, its
// value's name, its help line and the member of the session bus interface
// that carries it. The parser, --help, the bus interface's check and the
// manual pages' check all read this table.
#pragma once

#include <span>
#include <string_view>

namespace dormivo {

enum class OptionId { In, At, Date, Action, Stop, Status, Help, Version, Daily, Days, WhenEnds };

// What an option is on the command line.
enum class OptionRole {
    Verb,      // drives the running program (one per command line)
    Modifier,  // goes with a verb
    Info,      // prints a text and ends the program
};

struct OptionSpec {
    OptionId id;
    std::string_view word;   // "--in"
    std::string_view value;  // the value's name in the help ("DURATION"); empty: none
    OptionRole role;
    std::string_view help;       // help text; "\n" continues on an indented line
    std::string_view busMember;  // the bus method a verb becomes; empty for the others
};

// In the order --help shows them.
std::span<const OptionSpec> OptionTable();
const OptionSpec& OptionOf(OptionId id);

// The bus method a repeating --at becomes: StartDaily(time, days, action).
inline constexpr std::string_view kStartDailyMember = "StartDaily";

// The switch that starts the program hidden, only as the first argument.
inline constexpr std::string_view kHiddenSwitch = "-s";
// Ends the options: later words are no options.
inline constexpr std::string_view kEndOfOptions = "--";

}  // namespace dormivo
