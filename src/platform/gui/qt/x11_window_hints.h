// What the X11 window manager is told about a top-level window before it is
// mapped, where Qt leaves an earlier value behind.
#pragma once

class QWidget;

namespace dormivo::gui::qt {

// A window first mapped minimized keeps asking the window manager to map it
// minimized on every later show (Qt sets the hint once and never clears it):
// resets the hint to the normal state. Does nothing outside X11.
void AskToMapInNormalState(QWidget& window);

}  // namespace dormivo::gui::qt
