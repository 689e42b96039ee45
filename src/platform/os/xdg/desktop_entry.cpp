/*
 * Turns a shell link into the text of an autostart entry and reads such text back. Writing works
 * in layers: the program is quoted, percent signs are doubled, a shell prefix is added where
 * needed, and the whole Exec value is then escaped like any other string. Reading undoes the
 * layers in the reverse order, so a change to one side needs its counterpart on the other. The
 * functions keep no state and touch no files.
 */
#include "platform/os/xdg/desktop_entry.h"

namespace dormivo::os::xdg {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// GLib looks for an Exec's program as written, before it turns %% into %,
// so it finds no program whose path has a % and drops the whole entry. Such
// a program is started by the shell, which gets the path as an argument.
constexpr std::string_view kThroughShell = R"(sh -c "exec \"\$0\" \"\$@\"" )";

std::string DoublePercents(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

// Takes pairs from the left and keeps a single % as it is: "100%%" becomes "100%", and "%%%"
// becomes "%%".
std::string UndoublePercents(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
        out += text[i];
    }
    return out;
}

// Also drops the carriage return that a file with CRLF line ends leaves before each line feed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

struct ExecLine {
    std::string program;
    std::string arguments;
};

// Splits an unescaped Exec value into the quoted program and the rest.
std::optional<ExecLine> SplitExec(std::string_view exec) {
    // The prefix is compared in its unescaped form, so UnescapeValue must have run on the value
    // already.
    if (exec.starts_with(kThroughShell)) exec.remove_prefix(kThroughShell.size());
    ExecLine line;
    std::size_t i = 0;
    // An unquoted program ends at the first blank. An empty value also comes here and gives an
    // empty program and no arguments.
    if (exec.empty() || exec[0] != '"') {
        i = exec.find(' ');
        if (i == std::string_view::npos) i = exec.size();
        line.program = UndoublePercents(exec.substr(0, i));
    } else {
        std::string quoted;
        for (i = 1; i < exec.size() && exec[i] != '"'; ++i) {
            // The character after a backslash is taken literally, so an escaped quote does not end
            // the program.
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            quoted += exec[i];
        }
        if (i == exec.size()) return std::nullopt;  // no closing quote
        ++i;
        line.program = UndoublePercents(quoted);
    }
    // The blank after the program stays in the arguments: "/opt/a b/app" -s gives the program
    // /opt/a b/app and the arguments " -s", just as ExecValue joined them.
    line.arguments = UndoublePercents(exec.substr(i));
    return line;
}

}  // namespace

std::string EscapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (const char c = value[i]) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                // Blanks after "=" are not part of the value.
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (const char c = value[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:  // not an escape of this level: kept for the next one
                out += '\\';
                out += c;
        }
    }
    return out;
}

// The path /a$b% becomes "/a\$b%%" with its quotes; EscapeValue later doubles that backslash in
// the file.
std::string QuoteExecArgument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return DoublePercents(out);
}

std::string ExecValue(const ShellLink& link) {
    // Only a % in the path calls for the shell; in the arguments doubling is enough. The shell
    // receives the quoted path as $0 and the arguments as $@, and exec puts the program in its own
    // place.
    const std::string_view shell =
        link.Path.find('%') != std::string::npos ? kThroughShell : std::string_view();
    return std::string(shell) + QuoteExecArgument(link.Path) + DoublePercents(link.Arguments);
}

std::string FormatAutostartEntry(const ShellLink& link, std::string_view name) {
    std::string text(kGroup);
    // Escaping turns a line break in the name into \n, so it cannot begin a new key line.
    text += "\nType=Application\nName=" + EscapeValue(name) +
            "\nExec=" + EscapeValue(ExecValue(link)) + "\n";
    if (!link.WorkingDirectory.empty()) text += "Path=" + EscapeValue(link.WorkingDirectory) + "\n";
    if (!link.Description.empty()) text += "Comment=" + EscapeValue(link.Description) + "\n";
    return text;
}

// Keys outside the [Desktop Entry] group and unknown keys are skipped, Name among them. When a key
// is repeated, the last one counts.
std::optional<ShellLink> ParseAutostartEntry(std::string_view text) {
    ShellLink link;
    bool inGroup = false;
    std::optional<ExecLine> exec;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a line break is still read, and the empty rest ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            inGroup = line == kGroup;
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        // Trimming comes before unescaping, so a leading blank written as \s survives: "\sabc"
        // reads back as " abc".
        const std::string value = UnescapeValue(Trim(line.substr(equals + 1)));
        if (key == "Exec") {
            exec = SplitExec(value);
        } else if (key == "Path") {
            link.WorkingDirectory = value;
        } else if (key == "Comment") {
            link.Description = value;
        }
    }
    // Reached without a program when there was no Exec key or when the last one had no closing
    // quote.
    if (!exec) return std::nullopt;
    link.Path = exec->program;
    link.Arguments = exec->arguments;
    return link;
}

}  // namespace dormivo::os::xdg
