/*
 * Puts each plain control of the model into a child window and carries news both ways. A
 * constructor creates the window, has its focus watched where the user can act on it, and then
 * applies the model's properties. Clicks come up as WM_COMMAND through the parent window to
 * Command, which lets the model act; radio buttons and check boxes then read the mark back from
 * the model. Panels and images have window classes of their own and paint themselves, while the
 * others use system classes.
 */
#include "platform/gui/win32/win32_control_peers.h"

#include "platform/gui/win32/win32_dpi.h"
#include "platform/gui/win32/win32_text.h"

namespace dormivo::gui::win32 {

namespace {
constexpr const wchar_t* kPanelClass = L"DormivoPanel";
constexpr const wchar_t* kImageClass = L"DormivoImage";
constexpr int kIconSize = 32;
}  // namespace

PanelPeer::PanelPeer(PeerContext& context, TPanel& panel, HWND parent)
    : ControlPeer(context, panel) {
    // The class must be registered before Create can name it.
    context.EnsureWindowClass(kPanelClass, PanelProc, COLOR_BTNFACE);
    // A control parent, so that Tab and the access keys reach its children.
    Create(parent, kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    ApplyAll();
}

LRESULT CALLBACK PanelPeer::PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The children's commands run their handlers from here.
    if (auto* peer = OwnerOf<PanelPeer>(window)) {
        LRESULT result = 0;
        // The lambda's true or false passes through as an LRESULT and becomes a bool again, while
        // the child's own answer arrives in result. So a taken message whose answer is 0 is still
        // told apart from one nobody took.
        const bool routed = peer->context_.AtSystemBoundary([&]() -> LRESULT {
            return ControlPeer::RouteToChild(message, wParam, lParam, result);
        });
        if (routed) return result;
    }
    // BeginPaint and EndPaint must both run here, as they mark the area as painted; without them
    // Windows would keep sending WM_PAINT.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LabelPeer::LabelPeer(PeerContext& context, TLabel& label, HWND parent)
    : ControlPeer(context, label) {
    Create(parent, L"STATIC", SS_LEFT);
    ApplyAll();
}

std::vector<std::wstring> StatusBarPeer::ShownTexts() const {
    // The text is the bar's SimpleText, not its Caption, which this peer never shows.
    return {WideFromUtf8(bar_.SimpleText())};
}

std::vector<std::wstring> LabelPeer::ShownTexts() const {
    return {WideFromUtf8(control_.Caption())};
}

BevelPeer::BevelPeer(PeerContext& context, TBevel& bevel, HWND parent)
    : ControlPeer(context, bevel) {
    Create(parent, L"STATIC", SS_ETCHEDHORZ);
    // Runs here and not in the base constructor, where virtual calls would not yet reach this
    // class's ApplyBounds and ApplyCaption.
    ApplyAll();
}

void BevelPeer::ApplyBounds() {
    const TBounds& b = control_.Bounds();
    constexpr int kLine = 2;  // an etched line: one dark and one light row
    const RECT r = ScaledBounds(b, WindowDpi(window_));
    // The line stays two pixels high at any scaling and is centred between the scaled edges: top
    // 10 and bottom 20 give (10 + 20 - 2) / 2 = 14, so rows 14 and 15 with four rows free on
    // either side.
    SetWindowPos(window_, nullptr, r.left, (r.top + r.bottom - kLine) / 2, r.right - r.left, kLine,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

ImagePeer::ImagePeer(PeerContext& context, TImage& image, HWND parent)
    : ControlPeer(context, image), image_(image) {
    context.EnsureWindowClass(kImageClass, ImageProc, COLOR_BTNFACE);
    Create(parent, kImageClass, 0);
    ApplyAll();
}

// Draws nothing itself: ImageProc asks the model at the next WM_PAINT. TRUE erases the background,
// so an icon no longer wanted disappears.
void ImagePeer::ApplyImage() { InvalidateRect(window_, nullptr, TRUE); }

LRESULT CALLBACK ImagePeer::ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = OwnerOf<ImagePeer>(window);
    if (peer && message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (peer->image_.ShowsApplicationIcon()) {
            // At 144 dpi the 32 pixels become 48, and the icon is asked for at that size.
            const int size = ScaleToDpi(kIconSize, WindowDpi(window));
            DrawIconEx(dc, 0, 0, peer->context_.ProgramIcon(size), size, size, 0, nullptr,
                       DI_NORMAL);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ButtonPeer::ButtonPeer(PeerContext& context, TButton& button, HWND parent)
    : ControlPeer(context, button), button_(button) {
    Create(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
    WatchFocus(window_);
    ApplyAll();
}

std::vector<std::wstring> ButtonPeer::ShownTexts() const {
    return {WideFromUtf8(control_.Caption())};
}

bool ButtonPeer::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    // The click arrives after the system button has finished its own press, so only the model is
    // left to act.
    button_.Click();
    return true;
}

RadioButtonPeer::RadioButtonPeer(PeerContext& context, TRadioButton& radio, HWND parent)
    : ControlPeer(context, radio), radio_(radio) {
    Create(parent, L"BUTTON", BS_RADIOBUTTON);
    WatchFocus(window_);
    ApplyAll();
    ApplyChecked();
}

std::vector<std::wstring> RadioButtonPeer::ShownTexts() const {
    return {WideFromUtf8(control_.Caption())};
}

bool RadioButtonPeer::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    radio_.Click();
    // The system does not move the mark of a BS_RADIOBUTTON on a click, so it is set from the
    // model, also when the click changed nothing there.
    ApplyChecked();
    return true;
}

void RadioButtonPeer::ApplyChecked() {
    const bool checked = radio_.Checked();
    SendMessageW(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

CheckBoxPeer::CheckBoxPeer(PeerContext& context, TCheckBox& check, HWND parent)
    : ControlPeer(context, check), check_(check) {
    Create(parent, L"BUTTON", BS_CHECKBOX | WS_TABSTOP);
    WatchFocus(window_);
    ApplyAll();
    ApplyChecked();
}

std::vector<std::wstring> CheckBoxPeer::ShownTexts() const {
    return {WideFromUtf8(control_.Caption())};
}

bool CheckBoxPeer::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    check_.Click();
    // Must follow Click: before it, the box would be given the old state again.
    ApplyChecked();
    return true;
}

void CheckBoxPeer::ApplyChecked() {
    SendMessageW(window_, BM_SETCHECK, check_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

StatusBarPeer::StatusBarPeer(PeerContext& context, TStatusBar& bar, HWND parent)
    : ControlPeer(context, bar), bar_(bar) {
    // Placed by the model's bounds, not docked by the control itself.
    Create(parent, STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);
    ApplyAll();
    ApplyStatusPanel();
}

void StatusBarPeer::ApplyStatusPanel() {
    // Simple mode keeps its text apart from the texts of the bar's parts, so the text is sent
    // again after each switch.
    SendMessageW(window_, SB_SIMPLE, bar_.SimplePanel() ? TRUE : FALSE, 0);
    ApplyStatusText();
}

void StatusBarPeer::ApplyStatusText() {
    const std::wstring text = WideFromUtf8(bar_.SimpleText());
    // SB_SIMPLEID names the text of simple mode. The local string may go afterwards, because
    // SendMessageW returns only once the bar has taken its copy.
    SendMessageW(window_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace dormivo::gui::win32
