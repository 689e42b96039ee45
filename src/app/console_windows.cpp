// The console companion of the Windows program (dormivo.com): see
// win32_console_companion.h.
#include "platform/gui/win32/win32_console_companion.h"

int wmain() { return dormivo::gui::win32::RunConsoleCompanion(); }
