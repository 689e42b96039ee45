/*
 * Finds the dots per inch a window is laid out at and turns 96-dpi measures into its pixels.
 * WindowDpi takes the value from MonitorDpi and lowers it to the limit that LimitLayoutDpi stored
 * on the top-level window, so all children share one limit. Setting a limit moves nothing; the
 * caller has to place the windows anew.
 */
#include "platform/gui/win32/win32_dpi.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kLimitProperty = L"DormivoLayoutDpiLimit";

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up, not linked: Windows 7 and 8 lack it.
GetDpiForWindowFunction GetDpiForWindowIfPresent() {
    // Looked up on the first call only; a missing function is remembered as null too.
    static const auto function = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<GetDpiForWindowFunction>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
    return function;
}

UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}
}  // namespace

UINT MonitorDpi(HWND window) {
    // Asked of the top-level window: a child of a system class may answer
    // for itself as if unaware (Wine's combo boxes do).
    const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    UINT dpi = 0;
    if (const auto getDpiForWindow = GetDpiForWindowIfPresent(); getDpiForWindow && root)
        dpi = getDpiForWindow(root);
    // Zero means the function is absent, there is no window, or the call failed.
    return dpi ? dpi : SystemDpi();
}

UINT WindowDpi(HWND window) {
    const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const UINT dpi = MonitorDpi(window);
    const auto limit = root ? reinterpret_cast<UINT_PTR>(GetPropW(root, kLimitProperty)) : 0;
    // No property reads as 0, which is no limit. A limit of 120 turns 144 into 120 but leaves 96
    // alone.
    return limit && limit < dpi ? static_cast<UINT>(limit) : dpi;
}

void LimitLayoutDpi(HWND root, UINT dpi) {
    // The number itself sits in the handle's place, so there is nothing to free. It must be set on
    // the top-level window, where WindowDpi looks.
    SetPropW(root, kLimitProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

int ScaleToDpi(int length, UINT dpi) { return gui::ScaleToDpi(length, static_cast<int>(dpi)); }

RECT ScaledBounds(const TBounds& bounds, UINT dpi) {
    const TScreenRect r = gui::ScaledBounds(bounds, static_cast<int>(dpi));
    return {r.Left, r.Top, r.Right, r.Bottom};
}

void PlaceScaled(HWND window, const TBounds& bounds) {
    const RECT r = ScaledBounds(bounds, WindowDpi(window));
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace dormivo::gui::win32
