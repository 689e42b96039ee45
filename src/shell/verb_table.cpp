// SPDX-License-Identifier: MIT
#include "shell/verb_table.h"

#include <array>

#include "platform/rtl/exceptions.h"

namespace dormivo {

namespace {

// Rows stand in help order, which is not the order of OptionId (there Action follows Date, and
// Daily, Days and WhenEnds come last), so a row must be found by its id and never by the enum's
// number. The array takes its size from the rows, so a new one needs no count changed. Each Verb
// row names a bus member; Modifier and Info rows leave it empty.
constexpr std::array kOptions{
    OptionSpec{OptionId::In, "--in", "DURATION", OptionRole::Verb,
               "start a count: a whole number with s, m (minutes), h, d,\n"
               "w, mo (months) or y, e.g. 45s, 30m, 2h, 1w",
               "StartCount"},
    OptionSpec{OptionId::At, "--at", "HH:MM", OptionRole::Verb,
               "start a timing task at that time today, or tomorrow when\n"
               "it has passed today",
               "StartTiming"},
    OptionSpec{OptionId::Date, "--date", "YYYY-MM-DD", OptionRole::Modifier,
               "the day of --at (a past date and time is refused)", ""},
    OptionSpec{OptionId::Daily, "--daily", "", OptionRole::Modifier,
               "repeat the --at task every day (kept over a restart)", ""},
    OptionSpec{OptionId::Days, "--days", "DAYS", OptionRole::Modifier,
               "the days of --daily: mon,tue,...,sun and ranges such as\n"
               "mon-fri (all by default)",
               ""},
    OptionSpec{OptionId::WhenEnds, "--when-ends", "PID|NAME", OptionRole::Verb,
               "one minute after that process ends, the action; a name\n"
               "must match exactly one running program",
               "StartWhenEnds"},
    OptionSpec{OptionId::Action, "--action", "ACTION", OptionRole::Modifier,
               "shutdown, restart, logoff, hibernate, lock, monitor-off\n"
               "or sleep (suspend too); without it the selected action\n"
               "stays",
               ""},
    OptionSpec{OptionId::Stop, "--stop", "", OptionRole::Verb, "stop the task", "Stop"},
    OptionSpec{OptionId::Status, "--status", "", OptionRole::Verb,
               "print the task as one JSON object", "Status"},
    OptionSpec{OptionId::Help, "--help", "", OptionRole::Info, "print this help and exit", ""},
    OptionSpec{OptionId::Version, "--version", "", OptionRole::Info, "print the version and exit",
               ""},
};

}  // namespace

// The span views the constant table itself, without a copy, so it stays valid for the whole run.
std::span<const OptionSpec> OptionTable() { return kOptions; }

// Searches from the top and returns a reference into the table, which callers may keep.
const OptionSpec& OptionOf(OptionId id) {
    for (const OptionSpec& option : kOptions)
        if (option.id == id) return option;
    // Every present OptionId has a row, so this is reached when an enumerator is added without
    // one: that compiles and shows only here, at run time.
    throw Exception("an option missing from the table");
}

}  // namespace dormivo
