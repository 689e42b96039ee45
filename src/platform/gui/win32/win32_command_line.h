// The command line as the application object wants it: the full path of the
// executable, then the arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dormivo::gui::win32 {

// Splits a command line into words: blanks and control characters separate
// words, double quotes group (and are dropped), an empty "" between words is
// skipped. Backslashes are plain characters. The first word is the program.
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

// The executable's full path followed by the arguments of this process's
// command line, in UTF-8.
std::vector<std::string> ProgramCommandLine();

}  // namespace dormivo::gui::win32
