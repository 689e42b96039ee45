/*
 * Keeps a WindowOwner pointer in a named window property and casts it back to that same type. The
 * window does not own the object and never deletes it.
 */
#include "platform/gui/win32/win32_window_owner.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kOwnerProperty = L"DormivoWindowOwner";
}  // namespace

void SetWindowOwner(HWND window, WindowOwner* owner) {
    if (owner)
        SetPropW(window, kOwnerProperty, owner);
    else
        RemovePropW(window, kOwnerProperty);
}

WindowOwner* WindowOwnerOf(HWND window) {
    return window ? static_cast<WindowOwner*>(GetPropW(window, kOwnerProperty)) : nullptr;
}

}  // namespace dormivo::gui::win32
