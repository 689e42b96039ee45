// The name a screen reader reads for a control: set on the control's window
// through the accessibility property service, so that the standard window
// object (MSAA, and UI Automation through it) answers it in place of the
// name it would take from the text before the control.
#pragma once

#include <string>

#include "platform/gui/win32/win32_api.h"

namespace dormivo::gui::win32 {

// Sets window's accessible name; an empty name gives the default back.
// Needs COM on the calling thread; without it the name stays the default.
void SetAccessibleName(HWND window, const std::wstring& name);

}  // namespace dormivo::gui::win32
