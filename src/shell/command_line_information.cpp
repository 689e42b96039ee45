// SPDX-License-Identifier: MIT
#include "shell/command_line_information.h"

#include "shell/command_line.h"
#include "shell/verb_table.h"
#include "storage/get_path.h"

namespace dormivo {

std::string UsageSynopsis(std::string_view programName) {
    const std::string name(programName);
    // Seven blanks, the width of "Usage: ", put the program's name in the same column on every
    // line.
    const std::string next = "       " + name;
    return "Usage: " + name + " [-s]\n" + next + " --in DURATION [--action ACTION]\n" + next +
           " --at HH:MM [--date YYYY-MM-DD] [--action ACTION]\n" + next + " --stop | --status\n" +
           next + " --help | --version\n";
}

namespace {
// "  --in DURATION   start a count: ...", the help's further lines indented
// under the first.
std::string OptionLines(const OptionSpec& option) {
    // UsageText writes its -s lines out by hand to this same column, so both must change together.
    constexpr std::size_t kHelpColumn = 20;
    std::string head = "  " + std::string(option.word);
    if (!option.value.empty()) head += " " + std::string(option.value);
    std::string text = head;
    // At least two blanks part the option from its help. "  --in DURATION" is 15 wide and gets 5
    // blanks; a head of 19 or more would leave one or none, so its help starts on the next line.
    if (head.size() + 1 >= kHelpColumn)
        text += "\n" + std::string(kHelpColumn, ' ');
    else
        text += std::string(kHelpColumn - head.size(), ' ');
    for (char c : option.help)
        text += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    return text + "\n";
}

// Options come out in the table's order; a role without any gives an empty text.
std::string OptionsOfRole(OptionRole role) {
    std::string text;
    for (const OptionSpec& option : OptionTable())
        if (option.role == role) text += OptionLines(option);
    return text;
}
}  // namespace

std::string UsageText(std::string_view programName) {
    return UsageSynopsis(programName) +
           "\n"
           "Shuts down, restarts, logs off, hibernates, sleeps or locks the computer, or\n"
           "turns the monitor off, at a chosen date and time or after a chosen count of\n"
           "time.\n"
           "The program lives in the notification area (system tray).\n"
           "\n"
           "  -s                start hidden, with only the tray icon; only as the first\n"
           "                    argument\n" +
           OptionsOfRole(OptionRole::Info) +
           "\n"
           "The verbs drive the program running in this desktop session, as setting its\n"
           "fields and pressing Start or Stop does; with none running, --in and --at\n"
           "start one in the tray that holds the task. Options go in any order, as\n"
           "--in 30m or --in=30m; -- ends them.\n" +
           OptionsOfRole(OptionRole::Verb) + OptionsOfRole(OptionRole::Modifier) +
           "Exit status: 0 done, 1 the program could not be reached within 10 s,\n"
           "2 usage error, 3 no running program (--stop, --status), 4 refused by the\n"
           "program (its message on standard error).\n"
           "\n"
           "Other words that do not begin with -- are ignored. Set DORMIVO_DRY_RUN=1 to\n"
           "print each power request to standard error instead of carrying it out.\n";
}

std::string VersionText() {
    return "Dormivo " + std::string(ProgramVersion()) +
           "\n"
           "Copyright (c) The Dormivo developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n";
}

std::optional<std::string> CommandLineInformation(const std::vector<std::string>& commandLine) {
    // Without this check, begin() + 1 below would step past the end of an empty list.
    if (commandLine.empty()) return std::nullopt;
    // Asking ParseCommandLine keeps one set of rules for what counts as --help or --version,
    // including which of several words wins.
    const CommandLineIntent intent = ParseCommandLine({commandLine.begin() + 1, commandLine.end()});
    if (intent.kind == LaunchKind::Help) return UsageText(ProgramBaseName(commandLine[0]));
    if (intent.kind == LaunchKind::Version) return VersionText();
    // A usage error also ends here with nothing, so the caller can't take an empty result to mean
    // that the command line was good.
    return std::nullopt;
}

std::string ProgramBaseName(const std::string& path) {
    // The name opens the usage lines and error messages, so an empty one is replaced by a fixed
    // word.
    std::string name = ExtractFileNameNoExt(path);
    return name.empty() ? "dormivo" : name;
}

int WriteInformation(std::string_view text, std::FILE* stream) {
    // fwrite may only fill the stream's buffer, so a full disk or closed pipe can first show in
    // fflush; both results have to count. An empty text writes 0 of 0 bytes and succeeds.
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return written && std::fflush(stream) == 0 && !std::ferror(stream) ? 0 : 1;
}

}  // namespace dormivo
