// Prints where a window's controls are, as the window itself sees them:
//   client WIDTH HEIGHT
//   control CLASS LEFT TOP WIDTH HEIGHT PARENT NEED_WIDTH NEED_HEIGHT
//       (each child, in client coordinates; PARENT tells siblings apart; what
//       its texts need: a caption, a box's widest item, with the mark, edges
//       or arrow the system draws around them, as the system measures)
//   window LEFT TOP RIGHT BOTTOM             (on the screen)
//   work LEFT TOP RIGHT BOTTOM               (its monitor's work area)
//   taskbar LEFT TOP RIGHT BOTTOM            (the taskbar, where one shows)
// The tool declares itself DPI aware, so that the system hands it the
// window's own pixels and not ones scaled back to 96 dpi.
// Usage: window_layout.exe WINDOW_CLASS WINDOW_TITLE
//   (- for the class's visible window with a menu bar, + for one without)
// Exit status: 0 printed, 1 no such window, 2 usage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// The dots per inch the window is laid out at: the system's, or less where
// the program scaled it down to fit its work area.
int layoutDpi = 96;

// The texts a control shows whole: its caption, or a combo box's items.
std::vector<std::wstring> TextsOf(HWND control, bool list) {
    std::vector<std::wstring> texts;
    if (list) {
        const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            std::wstring text(SendMessageW(control, CB_GETLBTEXTLEN, index, 0) + 1, L'\0');
            SendMessageW(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
            text.resize(wcslen(text.c_str()));
            texts.push_back(text);
        }
    } else {
        std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
        text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
        texts.push_back(text);
    }
    return texts;
}

// The room a control's texts need, with the parts the system draws around them.
SIZE NeededBy(HWND control, const char* className) {
    const bool list = lstrcmpiA(className, "ComboBox") == 0;
    const bool button = lstrcmpiA(className, "Button") == 0;
    const bool label = lstrcmpiA(className, "Static") == 0;
    SIZE needed{0, 0};
    if (!list && !button && !label) return needed;
    // The window's font handle belongs to its process: the same font is
    // made here, as the windows are designed (Tahoma 8 points, the boxes'
    // fields bold) at the dots per inch the window is laid out at.
    const int height = -(11 * layoutDpi + 48) / 96;
    const HFONT font = CreateFontW(height, 0, 0, 0, list ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    for (const std::wstring& text : TextsOf(control, list)) {
        if (text.empty()) continue;
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | (list ? DT_NOPREFIX : 0));
        needed.cx = std::max(needed.cx, r.right);
        needed.cy = std::max(needed.cy, r.bottom);
    }
    // The system puts a mark's text half a "0" away from the mark.
    SIZE zero{0, 0};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    DeleteObject(font);
    if (needed.cx == 0) return needed;
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const int edge = GetSystemMetrics(SM_CXEDGE);
    if (list)
        needed.cx += GetSystemMetrics(SM_CXVSCROLL) + 2 * edge;
    else if (button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                        type == BS_CHECKBOX || type == BS_AUTOCHECKBOX))
        needed.cx += GetSystemMetrics(SM_CXMENUCHECK) + zero.cx / 2 + edge;
    else if (button)
        needed.cx += 2 * edge;
    return needed;
}

// The class's visible top-level window.
HWND VisibleWindowOf(const wchar_t* className, bool withMenu) {
    struct Search {
        const wchar_t* className;
        bool withMenu;
        HWND found;
    } search{className, withMenu, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            if (!IsWindowVisible(window) || lstrcmpiW(name, s.className) != 0) return TRUE;
            if ((GetMenu(window) != nullptr) != s.withMenu) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM data) {
    const auto parent = reinterpret_cast<HWND>(data);
    if (!IsWindowVisible(control)) return TRUE;
    char name[64] = "";
    GetClassNameA(control, name, 64);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    const SIZE needed = NeededBy(control, name);
    std::printf("control %s %ld %ld %ld %ld %lu %ld %ld\n", name, r.left, r.top, r.right - r.left,
                r.bottom - r.top,
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetParent(control))),
                needed.cx, needed.cy);
    return TRUE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    SetProcessDPIAware();
    const bool dialog = lstrcmpW(argv[2], L"+") == 0;
    const HWND window = dialog || lstrcmpW(argv[2], L"-") == 0 ? VisibleWindowOf(argv[1], !dialog)
                                                               : FindWindowW(argv[1], argv[2]);
    if (!window) return 1;
    const HDC screen = GetDC(nullptr);
    layoutDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto limit = reinterpret_cast<UINT_PTR>(GetPropW(window, L"DormivoLayoutDpiLimit"));
    if (limit && static_cast<int>(limit) < layoutDpi) layoutDpi = static_cast<int>(limit);
    RECT client;
    GetClientRect(window, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
    RECT r;
    GetWindowRect(window, &r);
    std::printf("window %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& w = monitor.rcWork;
    std::printf("work %ld %ld %ld %ld\n", w.left, w.top, w.right, w.bottom);
    // Printed apart: the system may not have taken a taskbar that came
    // later off the work area yet.
    if (const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
        taskbar && IsWindowVisible(taskbar)) {
        GetWindowRect(taskbar, &r);
        std::printf("taskbar %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    }
    return 0;
}
