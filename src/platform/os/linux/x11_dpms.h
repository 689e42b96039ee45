// Monitor power through the X server's DPMS extension. Kept apart from the
// Qt code: Xlib's headers define macros that clash with Qt's names.
#pragma once

namespace dormivo::os {

// Forces the display named by DISPLAY into DPMS "off". False when there is
// no X display, it lacks the extension, or the server refused.
bool ForceX11MonitorOff();

}  // namespace dormivo::os
