// Tells a window that the Windows session ends, as the system does at log
// off: WM_QUERYENDSESSION, then WM_ENDSESSION with true. Wine has no log off
// of its own to try the program's end of session with.
// Usage: end_session.exe WINDOW_CLASS WINDOW_TITLE
// Exit status: 0 sent, 1 no such window, 2 usage.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const HWND window = FindWindowW(argv[1], argv[2]);
    if (!window) return 1;
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                        &answer);
    // The program may end while it handles this; the call then fails.
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                        &answer);
    return 0;
}
