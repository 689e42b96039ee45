// The windows are laid out in pixels for 96 dots per inch. On a screen with
// more (display scaling of 125 %, 150 %, ...) every position, size and font
// height grows in proportion, from the dots per inch of the window's monitor.
#pragma once

#include "platform/gui/component.h"
#include "platform/gui/win32/win32_api.h"
#include "platform/gui/work_area_fit.h"

namespace dormivo::gui::win32 {

constexpr UINT kDesignDpi = gui::kDesignDpi;

// The dots per inch a window is shown at: its monitor's where the system
// knows per-monitor scaling (Windows 10 1607 and later), else the system's;
// at most the limit set on its top-level window.
UINT WindowDpi(HWND window);

// The dots per inch of the window's monitor, whatever the limit: the
// system draws its own marks (a check box's square) at these.
UINT MonitorDpi(HWND window);

// Lays a top-level window and its children out at no more than dpi (a
// window too big for its screen at the monitor's dots per inch).
void LimitLayoutDpi(HWND root, UINT dpi);

// A length of the 96-dpi layout at dpi, rounded (the model's rule).
int ScaleToDpi(int length, UINT dpi);

// Bounds of the 96-dpi layout at dpi, edge by edge (the model's rule).
RECT ScaledBounds(const TBounds& bounds, UINT dpi);

// Sets a window's position and size from 96-dpi bounds at the window's dpi.
void PlaceScaled(HWND window, const TBounds& bounds);

}  // namespace dormivo::gui::win32
