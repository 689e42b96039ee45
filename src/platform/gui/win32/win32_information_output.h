// SPDX-License-Identifier: MIT
// Where a GUI program's text goes on Windows: to the file, pipe or device
// its standard output (or error) was redirected to, else to the console of
// the program that started it. --help and --version, asked for from the
// desktop, end in a message box; a verb's answer never does (a scheduled
// task has nobody to click it away).
#pragma once

#include <string>

namespace dormivo::gui::win32 {

// Shows text; returns the exit status, 0 when it was shown or written.
int ShowInformation(const std::string& text, const std::string& caption);

// A verb's answer: its status text on standard output, an error on standard
// error; dropped where neither reaches anyone.
void WriteAnswer(const std::string& text, bool error);

// An error box with no window behind it: the program could not start.
void ShowStartError(const std::string& text, const std::string& caption);

}  // namespace dormivo::gui::win32
