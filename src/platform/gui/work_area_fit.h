// A top-level window on its monitor. The windows are laid out in pixels for
// 96 dots per inch and shown at the monitor's dots per inch; where a window
// would not fit the monitor's work area (the screen less its panels or
// taskbar) at those, its layout is scaled down just enough, and it is placed
// inside the work area. Both peers follow these rules, in device pixels.
#pragma once

#include "platform/gui/component.h"

namespace dormivo::gui {

constexpr int kDesignDpi = 96;

// A rectangle on the screen; Right and Bottom are just outside it.
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TScreenRect&) const = default;
};

// The work area less a bar docked at one of its edges (a taskbar or panel
// that the system has not yet taken off the work area): a bar wider than
// tall takes the rows from its edge (the nearer of top and bottom), a bar
// taller than wide the columns. A bar that does not overlap the work area
// takes nothing.
TScreenRect LessDockedBar(const TScreenRect& work, const TScreenRect& bar);

// A length of the 96-dpi layout at dpi, rounded half away from zero.
int ScaleToDpi(int length, int dpi);

// Bounds of the 96-dpi layout at dpi. The edges are scaled, not the sizes,
// so that controls that touch at 96 dpi still touch.
TScreenRect ScaledBounds(const TBounds& bounds, int dpi);

// The dots per inch to lay a client area of clientWidth x clientHeight
// (96-dpi pixels) out at, so that with its frame (borders, caption and menu
// bar: frameWidth x frameHeight device pixels, which do not scale with the
// layout) the window fits the work area: the monitor's dots per inch where
// it fits, else the largest that fits, but never below 96 (a screen too
// small even for the layout's own size is left to the user).
int FittingDpi(int clientWidth, int clientHeight, int frameWidth, int frameHeight,
               const TScreenRect& work, int monitorDpi);

// A window of width x height centred in the work area; one bigger than it
// keeps its top-left corner (the caption) inside.
TScreenRect CentredIn(int width, int height, const TScreenRect& work);

// The window moved, not resized, the least distance that puts it inside the
// work area; one bigger than it keeps its top-left corner inside.
TScreenRect KeptInside(const TScreenRect& window, const TScreenRect& work);

}  // namespace dormivo::gui
