// Which object answers for a window of ours: a peer for the windows of forms,
// controls (the parts of a control too) and the tray icon, the peer context
// for the application window. One window property holds it, set once the
// window is made and removed before it goes; window procedures, the routing
// of the children's notifications and the message loop all find their
// object through OwnerOf. A property, not the window's user data, which the
// system's own classes may use.
#pragma once

#include "platform/gui/win32/win32_api.h"

namespace dormivo::gui::win32 {

class WindowOwner {
public:
    virtual ~WindowOwner() = default;
};

// Records owner as the object behind window; null removes the record.
void SetWindowOwner(HWND window, WindowOwner* owner);

WindowOwner* WindowOwnerOf(HWND window);

// The object behind window if it is an Owner; null for a window of others,
// one not (or no longer) recorded, and one of another kind of object.
template <typename Owner>
Owner* OwnerOf(HWND window) {
    return dynamic_cast<Owner*>(WindowOwnerOf(window));
}

}  // namespace dormivo::gui::win32
