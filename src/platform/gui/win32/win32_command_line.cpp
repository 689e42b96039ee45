/*
 * Turns the process's command line into UTF-8 words for the application object. The raw UTF-16
 * line is split first; the program name as typed is then dropped in favour of the path the system
 * reports for the running module.
 */
#include "platform/gui/win32/win32_command_line.h"

#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

namespace {
bool IsBlank(wchar_t c) { return c <= L' '; }
}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine) {
    std::vector<std::wstring> words;
    std::size_t at = 0;
    const std::size_t end = commandLine.size();
    // Reads as null past the end, so a lone quote in last place is not taken for a pair.
    const auto peek = [&](std::size_t i) { return i < end ? commandLine[i] : L'\0'; };
    for (;;) {
        for (;;) {
            while (at < end && IsBlank(commandLine[at])) ++at;
            // Only a pair at the start of a word is skipped: a "" b gives a and b, while x""y goes
            // through the word loop and gives xy.
            if (peek(at) == L'"' && peek(at + 1) == L'"')
                at += 2;
            else
                break;
        }
        if (at >= end) break;
        std::wstring word;
        while (at < end && !IsBlank(commandLine[at])) {
            if (commandLine[at] == L'"') {
                ++at;
                while (at < end && commandLine[at] != L'"') word += commandLine[at++];
                // An unclosed quote runs to the end of the line, where there is no closing quote
                // to step over.
                if (at < end) ++at;
            } else {
                word += commandLine[at++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<std::string> ProgramCommandLine() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        // A truncated path returns the full buffer size, so only a smaller length proves that the
        // path fitted.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::vector<std::string> result{Utf8FromWide(path)};
    const std::vector<std::wstring> words = SplitCommandLine(GetCommandLineW());
    for (std::size_t i = 1; i < words.size(); ++i) result.push_back(Utf8FromWide(words[i]));
    return result;
}

}  // namespace dormivo::gui::win32
