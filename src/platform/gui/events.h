// Event signatures shared by the components.
#pragma once

#include <functional>

namespace dormivo::gui {

class TObject;

struct TPoint {
    int X = 0;
    int Y = 0;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
// The handler may replace Key by the null character to drop it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
// Setting Handled keeps the control's context menu from opening.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, int X, int Y)>;
// A button of a balloon, by its place among the balloon's buttons.
using TBalloonButtonEvent = std::function<void(TObject* Sender, int Index)>;

}  // namespace dormivo::gui
