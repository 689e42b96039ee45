// Prints where a window's controls are, as the window itself sees them:
//   client WIDTH HEIGHT
//   control CLASS LEFT TOP WIDTH HEIGHT      (each child, in client coordinates)
//   window LEFT TOP RIGHT BOTTOM             (on the screen)
//   work LEFT TOP RIGHT BOTTOM               (its monitor's work area)
//   taskbar LEFT TOP RIGHT BOTTOM            (the taskbar, where one shows)
// The tool declares itself DPI aware, so that the system hands it the
// window's own pixels and not ones scaled back to 96 dpi.
// Usage: window_layout.exe WINDOW_CLASS WINDOW_TITLE
// Exit status: 0 printed, 1 no such window, 2 usage.
#include <windows.h>

#include <cstdio>

namespace {
BOOL CALLBACK PrintControl(HWND control, LPARAM data) {
    const auto parent = reinterpret_cast<HWND>(data);
    if (!IsWindowVisible(control)) return TRUE;
    char name[64] = "";
    GetClassNameA(control, name, 64);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    std::printf("control %s %ld %ld %ld %ld\n", name, r.left, r.top, r.right - r.left,
                r.bottom - r.top);
    return TRUE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    SetProcessDPIAware();
    const HWND window = FindWindowW(argv[1], argv[2]);
    if (!window) return 1;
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
