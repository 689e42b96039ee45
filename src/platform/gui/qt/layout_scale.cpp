/*
 * Keeps a layout DPI on each top-level window as a dynamic property and scales bounds and fonts by
 * it. Widgets inside a window share that window's value.
 */
#include "platform/gui/qt/layout_scale.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/gui/qt/qt_text.h"
#include "platform/gui/work_area_fit.h"

namespace dormivo::gui::qt {

namespace {
constexpr const char* kLayoutDpiProperty = "dormivoLayoutDpi";
}

int LayoutDpiOf(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    // A property never set reads as 0, which, like a null widget, ends in kDesignDpi.
    const int dpi = window ? window->property(kLayoutDpiProperty).toInt() : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

void SetLayoutDpi(QWidget* window, int dpi) { window->setProperty(kLayoutDpiProperty, dpi); }

QRect ScaledGeometry(const TBounds& bounds, int dpi) {
    const TScreenRect r = ScaledBounds(bounds, dpi);
    return {r.Left, r.Top, r.Width(), r.Height()};
}

QFont ScaledFont(const TFont& font, int dpi) {
    QFont result = ToQFont(font);
    if (dpi == kDesignDpi) return result;
    // A QFont has its size in pixels or in points, the other reading as -1, so whichever is set
    // gets scaled. Pixels stay at least 1, as Qt rejects 0.
    if (result.pixelSize() > 0)
        result.setPixelSize(std::max(1, ScaleToDpi(result.pixelSize(), dpi)));
    else if (result.pointSizeF() > 0)
        result.setPointSizeF(result.pointSizeF() * dpi / kDesignDpi);
    return result;
}

}  // namespace dormivo::gui::qt
