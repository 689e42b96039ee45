/*
 * Works out sizes and places of windows by integer arithmetic alone, with no state and no call to
 * the system. ScaleToDpi is the one rounding rule: ScaledBounds applies it to edges and FittingDpi
 * tests its candidates with it, so a dpi is judged by the rounding the layout gets. LessDockedBar
 * can first shrink the work area that the others take. CentredIn and KeptInside then place a
 * window whose size is already in device pixels.
 */
#include "platform/gui/work_area_fit.h"

#include <algorithm>
#include <cstdint>

namespace dormivo::gui {

namespace {
// The nearest start for a span of length inside [low, high); a span longer
// than that starts at low.
int Inside(int from, int length, int low, int high) {
    // The lower bound is applied last so that it wins. In [0, 1000) a span of 300 from 900 moves
    // to 700, while one of 1200 gives -200 and then 0.
    return std::max(low, std::min(from, high - length));
}
}  // namespace

TScreenRect LessDockedBar(const TScreenRect& work, const TScreenRect& bar) {
    const bool overlaps = bar.Left < work.Right && work.Left < bar.Right && bar.Top < work.Bottom &&
                          work.Top < bar.Bottom && bar.Width() > 0 && bar.Height() > 0;
    if (!overlaps) return work;
    TScreenRect less = work;
    if (bar.Width() >= bar.Height()) {
        // Top plus Bottom is twice the centre, so centres are compared without halving. For work
        // rows 0 to 1080 and a bar at 1040 to 1080, 2120 exceeds 1080 and Bottom becomes 1040.
        if (bar.Top + bar.Bottom > work.Top + work.Bottom)
            less.Bottom = std::max(work.Top, bar.Top);
        else
            less.Top = std::min(work.Bottom, bar.Bottom);
    } else {
        if (bar.Left + bar.Right > work.Left + work.Right)
            less.Right = std::max(work.Left, bar.Left);
        else
            less.Left = std::min(work.Right, bar.Right);
    }
    return less;
}

int ScaleToDpi(int length, int dpi) {
    // Widened to 64 bits before multiplying. The magnitude is rounded and the sign put back: -3 at
    // 144 dpi is -432, then (432 + 48) / 96 = 5, so -5.
    const std::int64_t product = std::int64_t{length} * dpi;
    const std::int64_t magnitude =
        ((product < 0 ? -product : product) + kDesignDpi / 2) / kDesignDpi;
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

TScreenRect ScaledBounds(const TBounds& bounds, int dpi) {
    return {ScaleToDpi(bounds.Left, dpi), ScaleToDpi(bounds.Top, dpi),
            ScaleToDpi(bounds.Left + bounds.Width, dpi),
            ScaleToDpi(bounds.Top + bounds.Height, dpi)};
}

int FittingDpi(int clientWidth, int clientHeight, int frameWidth, int frameHeight,
               const TScreenRect& work, int monitorDpi) {
    // Also keeps the division by the length below from dividing by zero.
    if (clientWidth <= 0 || clientHeight <= 0) return monitorDpi;
    // The largest dpi whose scaled length, rounded, still fits the room.
    const auto fitting = [](int room, int length) {
        if (room <= 0) return 0;
        // Rounding half up lets the next dpi above the exact quotient fit too.
        int dpi = static_cast<int>(std::int64_t{room} * kDesignDpi / length) + 1;
        while (dpi > 0 && ScaleToDpi(length, dpi) > room) --dpi;
        return dpi;
    };
    const int fitted = std::min({monitorDpi, fitting(work.Width() - frameWidth, clientWidth),
                                 fitting(work.Height() - frameHeight, clientHeight)});
    // A monitor below 96 dpi keeps its own value as the floor. A frame that leaves no room yields
    // 0 above and ends at this floor.
    return std::max(std::min(kDesignDpi, monitorDpi), fitted);
}

TScreenRect CentredIn(int width, int height, const TScreenRect& work) {
    const int left = std::max(work.Left, work.Left + (work.Width() - width) / 2);
    const int top = std::max(work.Top, work.Top + (work.Height() - height) / 2);
    return {left, top, left + width, top + height};
}

TScreenRect KeptInside(const TScreenRect& window, const TScreenRect& work) {
    const int left = Inside(window.Left, window.Width(), work.Left, work.Right);
    const int top = Inside(window.Top, window.Height(), work.Top, work.Bottom);
    return {left, top, left + window.Width(), top + window.Height()};
}

}  // namespace dormivo::gui
