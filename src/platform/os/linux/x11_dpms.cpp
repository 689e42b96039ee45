#include "platform/os/linux/x11_dpms.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace dormivo::os {

namespace {

bool xErrorSeen = false;

// Xlib's default handler ends the process on any error; a refused monitor
// request must only be noted.
int NoteXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

bool ForceOff(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) return false;

    xErrorSeen = false;
    const XErrorHandler previous = XSetErrorHandler(NoteXError);
    // The server refuses to force a level while DPMS is disabled, so enable
    // it first, as the usual desktop tools do.
    DPMSEnable(display);
    DPMSForceLevel(display, DPMSModeOff);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !xErrorSeen;
}

}  // namespace

bool ForceX11MonitorOff() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const bool done = ForceOff(display);
    XCloseDisplay(display);
    return done;
}

}  // namespace dormivo::os
