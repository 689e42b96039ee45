/*
 * Holds what the peers share: window classes, cached fonts and icons, command numbers, timers and
 * a queue of posted calls. A hidden application window receives the timer, posted-call, clock,
 * power and session messages, and ApplicationProc hands each to the matching table or method.
 * Peers register under a number or an owner pointer and have to withdraw it before they go, since
 * the tables keep plain pointers and callbacks. Handlers may change those tables while they run,
 * so callbacks are copied or moved out before they are called.
 */
#include "platform/gui/win32/win32_peer_context.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/menus.h"
#include "platform/gui/win32/win32_dpi.h"
#include "platform/gui/win32/win32_resources.h"
#include "platform/gui/win32/win32_text.h"
#include "platform/os/windows/system_message.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/os_error.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kApplicationClass = L"DormivoApplication";
// Posted to the application window to run the queued calls.
constexpr UINT kRunPosts = WM_APP + 1;

// The calling thread's last error as EOSError, with the system's text.
[[noreturn]] void RaiseLastError() {
    const DWORD code = GetLastError();
    RaiseOSError(code, os::SystemMessage(code));
}
}  // namespace

PeerContext::PeerContext(HINSTANCE instance) : instance_(instance) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES |
                                                          ICC_DATE_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    EnsureWindowClass(kApplicationClass, ApplicationProc, COLOR_BTNFACE);
    applicationWindow_ = CreateWindowExW(0, kApplicationClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                         nullptr, instance_, nullptr);
    if (!applicationWindow_) RaiseLastError();
    // Messages sent during creation arrive before this link exists; ApplicationProc gives them the
    // default handling.
    SetWindowOwner(applicationWindow_, this);
}

PeerContext::~PeerContext() {
    for (const auto& timer : timers_) KillTimer(applicationWindow_, timer.first);
    if (applicationWindow_) {
        // Unlinked first, so that messages sent during destruction no longer reach this
        // half-destroyed object.
        SetWindowOwner(applicationWindow_, nullptr);
        DestroyWindow(applicationWindow_);
    }
    for (const auto& font : fonts_) DeleteObject(font.second);
    for (const auto& icon : icons_) DestroyIcon(icon.second);
}

void PeerContext::EnsureWindowClass(const wchar_t* name, WNDPROC procedure, int backgroundColor,
                                    UINT style) {
    if (std::find(classes_.begin(), classes_.end(), name) != classes_.end()) return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // Windows expects a system colour as its index plus one: COLOR_BTNFACE, 15, is passed as 16.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColor + 1));
    windowClass.lpszClassName = name;
    windowClass.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    // Another context of this module may have registered it already.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        RaiseLastError();
    classes_.emplace_back(name);
}

// The dpi is part of the key, so the same font at 96 and at 144 dpi has two handles. The context
// owns them and deletes them in its destructor; callers must not.
HFONT PeerContext::Font(const TFont& font, UINT dpi) {
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold, dpi);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    const HFONT handle =
        CreateFontW(ScaleToDpi(font.Height, dpi), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.Name).c_str());
    fonts_.emplace(key, handle);
    return handle;
}

HICON PeerContext::ProgramIcon(int size) {
    auto found = icons_.find(size);
    if (found != icons_.end()) return found->second;
    auto* icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(DORMIVO_IDI_PROGRAM),
                                               IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    icons_.emplace(size, icon);
    return icon;
}

// Numbers count up and are not handed out again on removal, so a stale one finds no item rather
// than a newer one.
UINT PeerContext::AddCommand(TMenuItem& item) {
    const UINT id = nextCommand_++;
    commands_[id] = &item;
    return id;
}

void PeerContext::RemoveCommand(UINT id) { commands_.erase(id); }

bool PeerContext::RunCommand(UINT id) {
    auto found = commands_.find(id);
    if (found == commands_.end()) return false;
    // Nothing here uses the entry after the click, which may remove the item's command.
    found->second->Click();
    return true;
}

UINT_PTR PeerContext::AddTimer(std::function<void()> fire) {
    const UINT_PTR id = nextTimer_++;
    timers_[id] = std::move(fire);
    return id;
}

void PeerContext::ArmTimer(UINT_PTR id, UINT ms) {
    // Arming a timer that is already running replaces it and starts its interval afresh.
    if (!SetTimer(applicationWindow_, id, ms, nullptr)) RaiseLastError();
}

void PeerContext::RemoveTimer(UINT_PTR id) {
    KillTimer(applicationWindow_, id);
    timers_.erase(id);
}

void PeerContext::AddClockListener(const void* owner, std::function<void()> listener) {
    clockListeners_.emplace_back(owner, std::move(listener));
}

void PeerContext::RemoveClockListener(const void* owner) {
    std::erase_if(clockListeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void PeerContext::ClockChanged() {
    // A copy: a listener may remove itself.
    const auto listeners = clockListeners_;
    for (const auto& listener : listeners) listener.second();
}

void PeerContext::Post(const void* owner, std::function<void()> call) {
    posts_.emplace_back(owner, std::move(call));
    // One message serves the whole queue: three calls posted in a row send it once. If sending
    // fails the flag stays false, and the next Post tries again.
    if (!postPending_) postPending_ = PostMessageW(applicationWindow_, kRunPosts, 0, 0) != FALSE;
}

void PeerContext::CancelPosts(const void* owner) {
    // Entries are emptied, not erased, so the count RunPosts took at its start still covers the
    // same calls.
    for (auto& post : posts_)
        if (post.first == owner) post.second = nullptr;
}

void PeerContext::RunPosts() {
    // Cleared before the calls run, so that a Post made by one of them sends a new message, which
    // a nested modal loop can pick up.
    postPending_ = false;
    // One at a time from the front: a call may run a modal loop that runs
    // this again, or cancel calls still waiting.
    std::size_t round = posts_.size();
    // Only as many calls run as were waiting at the start. With two queued, a third posted by the
    // first is left for the next message, so a call that posts itself again cannot hold up the
    // loop.
    while (round-- > 0 && !posts_.empty()) {
        auto post = std::move(posts_.front());
        posts_.pop_front();
        if (post.second) post.second();
    }
    if (!posts_.empty() && !postPending_)
        postPending_ = PostMessageW(applicationWindow_, kRunPosts, 0, 0) != FALSE;
}

void PeerContext::SetFocusQuietly(HWND window) {
    if (!window || GetFocus() == window) return;
    // SetFocus sends its focus messages before it returns, so they are handled while the count is
    // above zero. A count rather than a flag lets such calls nest.
    ++quietFocus_;
    SetFocus(window);
    --quietFocus_;
}

void PeerContext::ReportEscaped(std::exception_ptr error) noexcept {
    try {
        std::string message;
        try {
            // Thrown again only to find its type. Anything not caught below ends in the outer
            // handler and is dropped without a message.
            std::rethrow_exception(error);
        } catch (const Exception& escaped) {
            message = escaped.Message();
        } catch (const std::exception& escaped) {
            message = escaped.what();
        }
        if (application_) application_->ShowException(message);
    } catch (...) {
        // Nothing more can be done here without unwinding into the system.
    }
}

LRESULT CALLBACK PeerContext::ApplicationProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    auto* context = OwnerOf<PeerContext>(window);
    if (!context) return DefWindowProcW(window, message, wParam, lParam);
    return context->AtSystemBoundary([&]() -> LRESULT {
        switch (message) {
            case WM_TIMER: {
                auto found = context->timers_.find(wParam);
                // A WM_TIMER already in the queue can arrive after RemoveTimer; its number is then
                // unknown and it is ignored.
                if (found == context->timers_.end()) return 0;
                // A copy: the handler may switch this very timer off.
                const auto fire = found->second;
                fire();
                return 0;
            }
            case kRunPosts:
                context->RunPosts();
                return 0;
            case WM_TIMECHANGE:
                context->ClockChanged();
                return 0;
            case WM_POWERBROADCAST:
                // A sleep makes the time jump for the listeners just as a clock change does. One
                // wake-up can send both resume events, so listeners may be called twice.
                if (wParam == PBT_APMSUSPEND || wParam == PBT_APMRESUMESUSPEND ||
                    wParam == PBT_APMRESUMEAUTOMATIC)
                    context->ClockChanged();
                return TRUE;
            case WM_QUERYENDSESSION:
                // Only a request to close the application, as an installer makes, is refused while
                // a task runs; an ordinary shutdown or log-off gets TRUE.
                if ((lParam & ENDSESSION_CLOSEAPP) && context->HasRunningTask &&
                    context->HasRunningTask())
                    return FALSE;
                return TRUE;
            case WM_ENDSESSION:
                // A zero wParam means the session is not ending after all.
                if (wParam) context->EndSession(lParam);
                return 0;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    });
}

}  // namespace dormivo::gui::win32
