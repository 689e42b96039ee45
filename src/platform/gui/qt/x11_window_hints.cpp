#include "platform/gui/qt/x11_window_hints.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib's macros (Bool, Status) break Qt's headers: Xlib comes last.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace dormivo::gui::qt {

void AskToMapInNormalState(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !window.testAttribute(Qt::WA_WState_Created)) return;
    Display* display = x11->display();
    const auto id = static_cast<Window>(window.winId());
    XWMHints* hints = XGetWMHints(display, id);
    if (!hints) return;
    if ((hints->flags & StateHint) && hints->initial_state != NormalState) {
        hints->initial_state = NormalState;
        XSetWMHints(display, id, hints);
        XFlush(display);
    }
    XFree(hints);
}

}  // namespace dormivo::gui::qt
