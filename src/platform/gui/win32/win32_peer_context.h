// What the Win32 peers share: the module, the hidden application window
// (timers, posted calls, the owner of popup menus), window classes, fonts,
// the program's icon, menu command numbers, and the quiet focus moves the
// model asks for.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/component.h"
#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_window_owner.h"

namespace dormivo::gui {
class TApplication;
class TMenuItem;
}  // namespace dormivo::gui

namespace dormivo::gui::win32 {

class PeerContext : public WindowOwner {
public:
    // Raises EOSError when the application window cannot be made.
    explicit PeerContext(HINSTANCE instance);
    ~PeerContext() override;
    PeerContext(const PeerContext&) = delete;
    PeerContext& operator=(const PeerContext&) = delete;

    HINSTANCE Instance() const { return instance_; }
    // A hidden top-level window: the application's own window.
    HWND ApplicationWindow() const { return applicationWindow_; }

    // Registers a window class of ours once; later calls do nothing. Raises
    // EOSError when the system refuses the class.
    void EnsureWindowClass(const wchar_t* name, WNDPROC procedure, int backgroundColor,
                           UINT style = 0);

    // A font for the model's font at dpi (its height is for 96 dpi), kept
    // until the context ends.
    HFONT Font(const TFont& font, UINT dpi);
    // The program's icon at a size in pixels, loaded once.
    HICON ProgramIcon(int size);

    // Menu items that run commands get numbers for WM_COMMAND and
    // TrackPopupMenu.
    UINT AddCommand(TMenuItem& item);
    void RemoveCommand(UINT id);
    // Runs the item's click; false when the number is not ours.
    bool RunCommand(UINT id);

    // Timers on the application window; fire runs on each WM_TIMER.
    UINT_PTR AddTimer(std::function<void()> fire);
    // (Re)arms a timer to fire in ms; an error when the system has no timer
    // left, since a timer that never fires would let every task pass.
    void ArmTimer(UINT_PTR id, UINT ms);
    void RemoveTimer(UINT_PTR id);

    // Listeners to a step of the wall clock or a change of time zone
    // (WM_TIMECHANGE) and to suspend and resume (WM_POWERBROADCAST).
    void AddClockListener(const void* owner, std::function<void()> listener);
    void RemoveClockListener(const void* owner);

    // Runs a call once the current message is finished. Calls of an owner
    // that goes away are dropped.
    void Post(const void* owner, std::function<void()> call);
    void CancelPosts(const void* owner);

    // Moves the native focus for the model, which already knows: the
    // control's focus report stays silent.
    void SetFocusQuietly(HWND window);
    bool FocusIsQuiet() const { return quietFocus_ > 0; }

    // The application whose error report shows what escapes a window
    // procedure; the platform sets it when a form is attached.
    void SetApplication(TApplication* application) { application_ = application; }
    // Runs the work of a window procedure or another callback of the
    // system. An error that reaches here is shown by the error report: it
    // must not unwind through the system's frames (a tray menu run inside
    // Shell_NotifyIconW, a tick inside a menu's loop), where it is lost.
    template <typename Work>
    LRESULT AtSystemBoundary(Work&& work) noexcept {
        try {
            return work();
        } catch (...) {
            ReportEscaped(std::current_exception());
            return 0;
        }
    }

    // The end of the Windows session (WM_ENDSESSION with true), or of this
    // program alone when closingApp (ENDSESSION_CLOSEAPP: an installer
    // replaces it).
    std::function<void(bool closingApp)> OnEndSession;
    // Whether a task runs: an installer that asks to close the program
    // (WM_QUERYENDSESSION with ENDSESSION_CLOSEAPP) is answered "no" then,
    // so an uninstaller can tell before it ends the program.
    std::function<bool()> HasRunningTask;
    void EndSession(LPARAM flags) const {
        if (OnEndSession) OnEndSession((flags & ENDSESSION_CLOSEAPP) != 0);
    }

private:
    static LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void RunPosts();
    void ReportEscaped(std::exception_ptr error) noexcept;
    void ClockChanged();

    HINSTANCE instance_;
    HWND applicationWindow_ = nullptr;
    std::vector<std::wstring> classes_;
    std::map<std::tuple<std::string, int, bool, UINT>, HFONT> fonts_;
    std::map<int, HICON> icons_;
    std::map<UINT, TMenuItem*> commands_;
    UINT nextCommand_ = 1000;
    std::map<UINT_PTR, std::function<void()>> timers_;
    UINT_PTR nextTimer_ = 1;
    std::vector<std::pair<const void*, std::function<void()>>> clockListeners_;
    std::deque<std::pair<const void*, std::function<void()>>> posts_;
    bool postPending_ = false;
    int quietFocus_ = 0;
    TApplication* application_ = nullptr;
};

}  // namespace dormivo::gui::win32
