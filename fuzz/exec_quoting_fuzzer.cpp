// Fuzz target for the program's path in an autostart entry's Exec key: any
// path (no NUL, no line break: neither can be in a file name the entry
// starts) written by FormatAutostartEntry must read back, by the Desktop
// Entry rules applied here independently of the writer, as exactly that
// path followed by the arguments, and ParseAutostartEntry must agree. A
// path with a % is started through the shell (sh -c 'exec "$0" "$@"'),
// which gets it as its first argument; any other path is the program.
// Input: the path; after a NUL byte, the arguments.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/os/xdg/desktop_entry.h"

namespace {

// The value of the entry's Exec key, with the escapes of a string value
// (\s \n \t \r \\) undone.
std::optional<std::string> ExecValue(std::string_view entry) {
    constexpr std::string_view kKey = "\nExec=";
    const auto start = entry.find(kKey);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view raw = entry.substr(start + kKey.size());
    std::string value;
    for (std::size_t i = 0; i < raw.size() && raw[i] != '\n'; ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        switch (raw[++i]) {
            case 's':
                value += ' ';
                break;
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case '\\':
                value += '\\';
                break;
            default:
                value += '\\';
                value += raw[i];
        }
    }
    return value;
}

// The first argument of an Exec value: a quoted argument in which \ may
// only precede " ` $ \, with %% for a literal %; "rest" gets what follows.
std::optional<std::string> FirstArgument(std::string_view exec, std::string& rest) {
    if (exec.empty() || exec[0] != '"') return std::nullopt;
    std::string argument;
    std::size_t i = 1;
    for (; i < exec.size() && exec[i] != '"'; ++i) {
        char c = exec[i];
        if (c == '`' || c == '$') return std::nullopt;  // reserved: must be escaped
        if (c == '\\') {
            if (++i == exec.size()) return std::nullopt;
            c = exec[i];
            if (c != '"' && c != '`' && c != '$' && c != '\\') return std::nullopt;
        } else if (c == '%') {
            if (++i == exec.size() || exec[i] != '%') return std::nullopt;
        }
        argument += c;
    }
    if (i == exec.size()) return std::nullopt;  // not closed
    rest = std::string(exec.substr(i + 1));
    return argument;
}

std::string UndoublePercents(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
        out += text[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto nul = input.find('\0');
    dormivo::os::ShellLink link;
    link.Path = std::string(input.substr(0, nul));
    // The program's own arguments are a blank and an option.
    link.Arguments = nul == std::string_view::npos ? "" : " -s";
    if (link.Path.empty() || link.Path.find_first_of("\n\r") != std::string::npos) return 0;

    const std::string entry = dormivo::os::xdg::FormatAutostartEntry(link, "Dormivo");
    const std::optional<std::string> exec = ExecValue(entry);
    Check(exec.has_value());
    constexpr std::string_view kShell = R"(sh -c "exec \"\$0\" \"\$@\"" )";
    const bool throughShell = exec->starts_with(kShell);
    Check(throughShell == (link.Path.find('%') != std::string::npos));
    std::string rest;
    const std::optional<std::string> path =
        FirstArgument(std::string_view(*exec).substr(throughShell ? kShell.size() : 0), rest);
    Check(path == link.Path);
    Check(UndoublePercents(rest) == link.Arguments);

    const auto parsed = dormivo::os::xdg::ParseAutostartEntry(entry);
    Check(parsed.has_value() && parsed->Path == link.Path && parsed->Arguments == link.Arguments);
    return 0;
}
