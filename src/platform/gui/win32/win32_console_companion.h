// SPDX-License-Identifier: MIT
// The console companion: dormivo.com beside dormivo.exe. A command prompt
// or PowerShell finds the .com first and waits for a console program, so
// "dormivo --status" there prints and sets the exit status. The companion
// starts dormivo.exe with the same arguments and its own standard handles,
// and ends with its exit status, or with 0 as soon as dormivo.exe goes on
// to be the program with windows (it says so through a named event whose
// name it finds in the environment).
#pragma once

#include <string>

namespace dormivo::gui::win32 {

// The companion's whole run; its exit status.
int RunConsoleCompanion();

// For dormivo.exe at its start: the companion's event, if a companion
// started it, taken out of the environment so that no process it starts
// inherits it.
std::wstring TakeCompanionEvent();

// For dormivo.exe when it goes on to be the program: the companion ends.
void ReleaseCompanion(const std::wstring& event);

}  // namespace dormivo::gui::win32
