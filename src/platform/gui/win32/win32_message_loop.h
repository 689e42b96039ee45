// One step of the message loop, shared by the application's loop and the
// modal loops: the forms get the dialog keys (Tab between controls, Enter on
// a button) and the buttons' access keys (Alt+S for "&S").
#pragma once

#include "platform/gui/win32/win32_api.h"

namespace dormivo::gui::win32 {

// Waits for the next message and handles it. False when it is WM_QUIT;
// with repostQuit the quit is put back for the loop outside this one.
bool HandleNextMessage(bool repostQuit);

}  // namespace dormivo::gui::win32
