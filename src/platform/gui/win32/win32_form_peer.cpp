#include "platform/gui/win32/win32_form_peer.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

#include "platform/gui/application.h"
#include "platform/gui/win32/win32_combo_box_peer.h"
#include "platform/gui/win32/win32_control_channel.h"
#include "platform/gui/win32/win32_control_peers.h"
#include "platform/gui/win32/win32_date_picker_peer.h"
#include "platform/gui/win32/win32_dpi.h"
#include "platform/gui/win32/win32_message_loop.h"
#include "platform/gui/win32/win32_text.h"
#include "platform/gui/win32/win32_timer_peer.h"
#include "platform/gui/win32/win32_tray_peer.h"
#include "platform/rtl/exceptions.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kFormClass = L"DormivoForm";

DWORD StyleFor(const TForm& form) {
    DWORD style = WS_CLIPCHILDREN;
    switch (form.BorderStyle()) {
        case TFormBorderStyle::bsSizeable:
            style |= WS_OVERLAPPEDWINDOW;
            break;
        case TFormBorderStyle::bsSingle:
            style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
            if (form.MinMaxButtons()) style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
            break;
        case TFormBorderStyle::bsDialog:
            style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
            break;
    }
    if (form.BorderStyle() == TFormBorderStyle::bsSizeable && !form.MinMaxButtons())
        style &= ~DWORD(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return style;
}

DWORD ExStyleFor(const TForm& form) {
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (form.BorderStyle() == TFormBorderStyle::bsDialog) exStyle |= WS_EX_DLGMODALFRAME;
    return exStyle;
}

// The access key of a caption: the character after a single "&".
wchar_t AccessKeyOf(const std::wstring& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return caption[i + 1];
        ++i;  // "&&" is a plain "&"
    }
    return 0;
}

TButton* ButtonForKey(TWinControl& parent, wchar_t key) {
    for (TControl* control : parent.Controls()) {
        if (!control->Visible() || !control->Enabled()) continue;
        if (auto* button = dynamic_cast<TButton*>(control)) {
            const wchar_t own = AccessKeyOf(WideFromUtf8(button->Caption()));
            if (own && std::towupper(own) == std::towupper(key)) return button;
        } else if (auto* container = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = ButtonForKey(*container, key)) return found;
        }
    }
    return nullptr;
}
}  // namespace

void FormPeer::WindowDeleter::operator()(HWND window) const {
    // The peer is on its way out: the last messages take the default path.
    SetWindowOwner(window, nullptr);
    DestroyWindow(window);
}

FormPeer::FormPeer(PeerContext& context, TForm& form, HWND owner)
    : context_(context), form_(form), menus_(context) {
    context_.EnsureWindowClass(kFormClass, FormProc, COLOR_BTNFACE);
    style_ = StyleFor(form);
    exStyle_ = ExStyleFor(form);
    window_.reset(CreateWindowExW(exStyle_, kFormClass, L"", style_, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, context_.Instance(),
                                  nullptr));
    if (!window_) throw EOSError("Cannot create the window " + form.Name(), GetLastError());
    SetWindowOwner(Window(), this);
    if (TMainMenu* menu = form.Menu()) menus_.BuildMenuBar(*menu, Window());
    BuildControls(form_, Window(), peers_);
    BuildComponents(form_, peers_);
    ApplyTabOrder();
    ApplyClientSize();
    SetWindowTextUtf8(Window(), form_.ShownCaption());
    form_.SetPeer(this);
    if (form_.Visible()) ShowOrHide();
}

FormPeer::~FormPeer() {
    if (form_.Peer() == this) form_.SetPeer(nullptr);
    // Children before their parents.
    while (!peers_.empty()) peers_.pop_back();
    menus_.ReleaseMenuBar();
}

std::unique_ptr<ControlPeer> FormPeer::Make(TPanel& panel, HWND place) {
    return std::make_unique<PanelPeer>(context_, panel, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TLabel& label, HWND place) {
    return std::make_unique<LabelPeer>(context_, label, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TBevel& bevel, HWND place) {
    return std::make_unique<BevelPeer>(context_, bevel, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TImage& image, HWND place) {
    return std::make_unique<ImagePeer>(context_, image, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TButton& button, HWND place) {
    return std::make_unique<ButtonPeer>(context_, button, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TRadioButton& radio, HWND place) {
    return std::make_unique<RadioButtonPeer>(context_, radio, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TCheckBox& check, HWND place) {
    return std::make_unique<CheckBoxPeer>(context_, check, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TComboBox& box, HWND place) {
    return std::make_unique<ComboBoxPeer>(context_, box, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TDateTimePicker& picker, HWND place) {
    return std::make_unique<DatePickerPeer>(context_, picker, place);
}
std::unique_ptr<ControlPeer> FormPeer::Make(TStatusBar& bar, HWND place) {
    return std::make_unique<StatusBarPeer>(context_, bar, place);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TTimer& timer) {
    return std::make_unique<TimerPeer>(context_, timer);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TTrayIcon& tray) {
    return std::make_unique<TrayIconPeer>(context_, tray);
}
std::unique_ptr<ComponentPeer> FormPeer::Make(TPopupMenu& menu) {
    // The menu peers keep the popup's peer; one shared by forms is built once.
    if (!menu.Peer()) menus_.BuildPopup(menu);
    return nullptr;
}

void FormPeer::ApplyCaption() { SetWindowTextUtf8(Window(), form_.ShownCaption()); }

void FormPeer::BringToFront() {
    if (!IsWindowVisible(Window()) || IsIconic(Window())) return;
    SetForegroundWindow(Window());
    BringWindowToTop(Window());
}

bool FormPeer::AccessKey(wchar_t key) {
    if (!IsWindowEnabled(Window())) return false;
    TButton* button = ButtonForKey(form_, key);
    if (!button) return false;
    // Clicks without taking the focus, so no field is left on the way.
    button->Click();
    return true;
}

void FormPeer::ApplyTabOrder() {
    std::set<HWND> stops;
    std::set<HWND> placed;
    std::map<HWND, HWND> lastPlacedIn;  // by parent window
    for (TWinControl* control : form_.TabSequence()) {
        if (!control->Peer()) continue;
        const auto window = reinterpret_cast<HWND>(control->Peer()->NativeHandle());
        stops.insert(window);
        // The dialog manager walks each parent's children in z-order and
        // enters control parents where they lie: the containers of a control
        // take their place at its first stop.
        std::vector<HWND> chain;
        for (HWND step = window; step && step != Window(); step = GetParent(step))
            chain.insert(chain.begin(), step);
        for (HWND step : chain) {
            if (!placed.insert(step).second) continue;
            const HWND parent = GetParent(step);
            if (auto last = lastPlacedIn.find(parent); last != lastPlacedIn.end())
                SetWindowPos(step, last->second, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            lastPlacedIn[parent] = step;
        }
    }
    for (const auto& peer : peers_) {
        auto* control = dynamic_cast<ControlPeer*>(peer.get());
        if (!control) continue;
        const LONG_PTR style = GetWindowLongPtrW(control->Window(), GWL_STYLE);
        const LONG_PTR wanted =
            stops.count(control->Window()) ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP));
        if (wanted != style) SetWindowLongPtrW(control->Window(), GWL_STYLE, wanted);
    }
}

void FormPeer::ApplyClientSize() {
    const UINT dpi = WindowDpi(Window());
    const int width = ScaleToDpi(form_.ClientWidth(), dpi);
    const int height = ScaleToDpi(form_.ClientHeight(), dpi);
    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, style_, GetMenu(Window()) != nullptr, exStyle_);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(Window(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 flags);
    // A menu bar that wraps takes more room than the estimate.
    RECT client;
    GetClientRect(Window(), &client);
    const int moreWidth = width - (client.right - client.left);
    const int moreHeight = height - (client.bottom - client.top);
    if (moreWidth || moreHeight) {
        RECT window;
        GetWindowRect(Window(), &window);
        SetWindowPos(Window(), nullptr, 0, 0, window.right - window.left + moreWidth,
                     window.bottom - window.top + moreHeight, flags);
    }
    // A window already placed that changed its size (laid out for another
    // language) fits its work area again, where it is.
    if (!placed_ || refitting_) return;
    refitting_ = true;
    FitToWorkArea();
    KeepInWorkArea();
    refitting_ = false;
}

void FormPeer::ApplyFont() {
    for (TControl* child : form_.Controls())
        if (child->ParentFont() && child->Peer()) child->Peer()->Changed(Property::Font);
}

void FormPeer::OnDpiChanged(const RECT& suggested) {
    // Moved to a monitor of other dots per inch: the system suggests a place;
    // the layout and fonts are scaled anew in place.
    const bool wasApplying = applying_;
    applying_ = true;
    SetWindowPos(Window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Rescale();
    applying_ = wasApplying;
}

void FormPeer::Rescale() {
    for (const auto& peer : peers_) {
        if (!dynamic_cast<ControlPeer*>(peer.get())) continue;
        peer->Changed(Property::Bounds);
        peer->Changed(Property::Font);
    }
    ApplyClientSize();
}

namespace {
TScreenRect ToScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The work area of the window's monitor. The taskbar is taken off it here
// too: one that appears after the system last measured the work area (Wine's
// desktop shows its bar once the first tray icon arrives, and refreshes the
// work area only when a program starts) is otherwise still counted in.
TScreenRect WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info))
        work = info.rcWork;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT bar;
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar && IsWindowVisible(taskbar) && GetWindowRect(taskbar, &bar))
        return LessDockedBar(ToScreenRect(work), ToScreenRect(bar));
    return ToScreenRect(work);
}

TScreenRect WindowRectOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return ToScreenRect(r);
}

void MoveTo(HWND window, const TScreenRect& place) {
    SetWindowPos(window, nullptr, place.Left, place.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

void FormPeer::FitToWorkArea() {
    // The frame, caption and menu bar as they are at this width (a menu bar
    // may wrap); they keep their size when the layout is scaled down.
    RECT client;
    GetClientRect(Window(), &client);
    const TScreenRect window = WindowRectOf(Window());
    const UINT dpi = WindowDpi(Window());
    const int fitted =
        FittingDpi(form_.ClientWidth(), form_.ClientHeight(), window.Width() - client.right,
                   window.Height() - client.bottom, WorkAreaOf(Window()), static_cast<int>(dpi));
    if (fitted >= static_cast<int>(dpi)) return;
    LimitLayoutDpi(Window(), static_cast<UINT>(fitted));
    Rescale();
    if (form_.OnScaledToFit && !measuringAgain_) {
        measuringAgain_ = true;
        form_.OnScaledToFit();
        measuringAgain_ = false;
    }
}

void FormPeer::PlaceOnDesktop() {
    if (form_.Position() != TPosition::poDesktopCenter) return;
    const TScreenRect window = WindowRectOf(Window());
    MoveTo(Window(), CentredIn(window.Width(), window.Height(), WorkAreaOf(Window())));
}

void FormPeer::KeepInWorkArea() {
    const TScreenRect window = WindowRectOf(Window());
    const TScreenRect inside = KeptInside(window, WorkAreaOf(Window()));
    if (!(inside == window)) MoveTo(Window(), inside);
}

void FormPeer::ShowOrHide() {
    if (applying_) return;
    applying_ = true;
    const HWND window = Window();
    if (form_.Visible()) {
        if (!placed_) {
            // The first showing only; later ones keep the size and place.
            FitToWorkArea();
            PlaceOnDesktop();
            placed_ = true;
        }
        switch (form_.WindowState()) {
            case TWindowState::wsMinimized:
                // On the taskbar, not activated.
                if (!IsWindowVisible(window))
                    ShowWindow(window, SW_SHOWMINNOACTIVE);
                else if (!IsIconic(window))
                    ShowWindow(window, SW_MINIMIZE);
                break;
            case TWindowState::wsMaximized:
                ShowWindow(window, SW_SHOWMAXIMIZED);
                break;
            case TWindowState::wsNormal:
                ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
                break;
        }
    } else {
        ShowWindow(window, SW_HIDE);
    }
    applying_ = false;
}

void FormPeer::OnSize(WPARAM kind) {
    // Only what the user did to the shown window; our own sizing and
    // showing are not news for the form.
    if (applying_ || !IsWindowVisible(Window())) return;
    applying_ = true;
    if (kind == SIZE_MINIMIZED)
        form_.SetWindowState(TWindowState::wsMinimized);
    else if (kind == SIZE_RESTORED)
        form_.SetWindowState(TWindowState::wsNormal);
    else if (kind == SIZE_MAXIMIZED)
        form_.SetWindowState(TWindowState::wsMaximized);
    applying_ = false;
}

bool FormPeer::RestoreFocus() {
    TWinControl* active = form_.StartingFocus();
    if (!active || !active->Peer()) return false;
    active->Peer()->Perform(Action::SetFocus);
    return GetFocus() != nullptr && GetFocus() != Window();
}

void FormPeer::RunModal() {
    // The other windows of the program wait while the form is up; the tray
    // icon's own window stays usable (it is never shown).
    struct Windows {
        HWND modal;
        std::vector<HWND> others;
    } windows{Window(), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Windows*>(data);
            if (window != found.modal && IsWindowVisible(window) && IsWindowEnabled(window))
                found.others.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    const std::vector<HWND>& disabled = windows.others;
    for (HWND window : disabled) EnableWindow(window, FALSE);

    while (form_.Visible() && !form_.Application().Terminated())
        if (!HandleNextMessage(true)) break;

    // Enabled again before the form hides, so the owner becomes active.
    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
}

LRESULT CALLBACK FormPeer::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = OwnerOf<FormPeer>(window);
    // Messages while the window is made or destroyed go the default way.
    if (!peer) return DefWindowProcW(window, message, wParam, lParam);
    return peer->context_.AtSystemBoundary(
        [&] { return peer->WindowProc(message, wParam, lParam); });
}

LRESULT FormPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = Window();
    LRESULT result = 0;
    if (ControlPeer::RouteToChild(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_COMMAND:
            // The dialog manager sends IDCANCEL for the Escape key; any
            // other command without a window is a menu command.
            if (lParam == 0 && HIWORD(wParam) == 0) {
                if (LOWORD(wParam) == IDCANCEL)
                    form_.CancelKey();
                else
                    context_.RunCommand(LOWORD(wParam));
            }
            return 0;
        case WM_SYSCOMMAND:
            // The whole value counts: the low four bits are not masked off.
            if (form_.SysCommand(static_cast<std::uintptr_t>(wParam))) return 0;
            break;
        case WM_CLOSE:
            form_.Close();
            return 0;
        case WM_ENDSESSION:
            if (wParam) context_.EndSession(lParam);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && RestoreFocus()) return 0;
            break;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_SIZE:
            OnSize(wParam);
            break;
        case WM_SETTINGCHANGE:
            // The taskbar came, grew or moved: a shown window stays inside.
            if (wParam == SPI_SETWORKAREA && placed_) {
                FitToWorkArea();
                KeepInWorkArea();
            }
            break;
        case WM_DPICHANGED:
            OnDpiChanged(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_COPYDATA: {
            // Verbs from a second start of the program.
            std::intptr_t taken = 0;
            if (ControlChannel::Receive(reinterpret_cast<std::uintptr_t>(window), wParam, lParam,
                                        taken))
                return taken;
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace dormivo::gui::win32
