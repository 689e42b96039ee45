// A window's layout scaled down to fit its screen's work area (the rule in
// platform/gui/work_area_fit.h). Qt lays out in device-independent pixels;
// the dots per inch the controls are laid out at in those (96: as designed)
// is kept on the top-level window, where every control's peer reads it.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/gui/component.h"

class QWidget;

namespace dormivo::gui::qt {

// The layout dots per inch of the window that holds widget.
int LayoutDpiOf(const QWidget* widget);
void SetLayoutDpi(QWidget* window, int dpi);

// Bounds and fonts of the 96-dpi layout at the layout dots per inch.
QRect ScaledGeometry(const TBounds& bounds, int dpi);
QFont ScaledFont(const TFont& font, int dpi);

}  // namespace dormivo::gui::qt
