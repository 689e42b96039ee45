// A peer is the native widget that shows a component. The component tells
// its peer what changed; the peer reads the new state back from the component
// and reports user input by calling the component's user-input methods.
#pragma once

#include <cstdint>
#include <string_view>

namespace dormivo::gui {

class ComponentPeer {
public:
    virtual ~ComponentPeer() = default;
    // A published property changed its value (by code or by user input).
    virtual void Changed(std::string_view property) = 0;
    // A one-off request without lasting state ("ShowBalloonHint", "SetFocus", "BringToFront").
    virtual void Perform(std::string_view action) { (void)action; }
    // The native window's handle, created on demand; 0 where there is none.
    virtual std::uintptr_t NativeHandle() { return 0; }
};

}  // namespace dormivo::gui
