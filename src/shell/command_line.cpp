// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include "shell/command_line_information.h"

namespace dormivo {

namespace {
CommandLineIntent UsageError(std::string error) {
    return {LaunchKind::UsageError, std::nullopt, std::move(error)};
}
}  // namespace

CommandLineIntent ParseCommandLine(const std::vector<std::string>& arguments) {
    // Only the first argument counts as the switch: in "--in 30m -s" it is left to
    // ParseControlVerbs, which reports an unexpected word '-s'.
    const bool hidden = !arguments.empty() && arguments.front() == kHiddenSwitch;
    // The option words before "--": --help or --version, read left to right,
    // answer at once; an unknown one is an error.
    bool anyOption = false;
    for (std::size_t index = hidden ? 1 : 0; index < arguments.size(); ++index) {
        const std::string& word = arguments[index];
        if (word == kEndOfOptions) break;
        // A word without the prefix may be an option's value, such as the 30m after --in, so it is
        // passed over here and judged only when the verbs are parsed.
        if (word.rfind(kEndOfOptions, 0) != 0) continue;
        const OptionSpec* option = OptionNamed(word);
        if (!option) return UsageError("unknown option '" + word.substr(0, word.find('=')) + "'");
        if (option->role == OptionRole::Info) {
            // OptionNamed matched the part before "=", so a longer word means that a value was
            // attached, as in --help=x.
            if (word.size() != option->word.size())
                return UsageError("'" + std::string(option->word) + "' takes no value");
            // The first decisive word wins: "--help --bogus" prints the help, "--bogus --help" is
            // an error.
            return {option->id == OptionId::Help ? LaunchKind::Help : LaunchKind::Version, {}, {}};
        }
        anyOption = true;
    }
    if (!anyOption) return {hidden ? LaunchKind::Hidden : LaunchKind::Window, {}, {}};
    if (hidden) return UsageError("'-s' starts the program; it does not go with a verb");
    // The verb parser reads the whole list afresh; the scan above keeps nothing but anyOption.
    ParsedControl parsed = ParseControlVerbs(arguments);
    if (!parsed.request) return UsageError(std::move(parsed.error));
    return {LaunchKind::Verb, std::move(parsed.request), {}};
}

std::string UsageErrorText(std::string_view programName, std::string_view error) {
    const std::string name(programName);
    return name + ": " + std::string(error) + "\n" + UsageSynopsis(programName) + "Try '" + name +
           " --help' for more information.\n";
}

}  // namespace dormivo
