// SPDX-License-Identifier: MIT
// Where a GUI program's --help and --version text goes on Windows: to the
// file, pipe or device its standard output was redirected to, else to the
// console of the program that started it, else (started from the desktop)
// into a message box.
#pragma once

#include <string>

namespace dormivo::gui::win32 {

// Shows text; returns the exit status, 0 when it was shown or written.
int ShowInformation(const std::string& text, const std::string& caption);

// An error box with no window behind it: the program could not start.
void ShowStartError(const std::string& text, const std::string& caption);

}  // namespace dormivo::gui::win32
