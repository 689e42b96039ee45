// A top-level window: visibility, window state and the focus among its controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/component.h"

namespace dormivo::gui {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsSizeable, bsSingle, bsDialog };
enum class TPosition { poDesigned, poDesktopCenter, poMainFormCenter };

class TMainMenu;

// The system commands the program itself looks at (the window menu's
// minimize and close, with the system's values).
inline constexpr std::uintptr_t kScMinimize = 0xF020;
inline constexpr std::uintptr_t kScClose = 0xF060;

class TForm : public TWinControl {
public:
    TForm(TApplication& application, std::string name);
    ~TForm() override;
    PropertyTable Properties() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    // A system command (minimize, close, ...) sent to the window; true when
    // the handler took it, so it must not reach the default processing.
    std::function<bool(std::uintptr_t command)> OnSysCommand;
    // The window is now laid out smaller than its screen's scale to fit the
    // screen: what its texts need is to be measured again (the system's own
    // marks keep their size).
    std::function<void()> OnScaledToFit;

    // Offers a system command to OnSysCommand; true when it was taken. When
    // not taken the peer does the default processing (Close for a close).
    bool SysCommand(std::uintptr_t command);
    // A plain close request: the main form's close ends the application,
    // any other form hides.
    void Close();
    // The Escape key: clicks the form's visible, enabled Cancel button;
    // false when it has none.
    bool CancelKey();
    bool IsMainForm() const { return isMainForm_; }
    void SetMainForm(bool value) { isMainForm_ = value; }

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);

    // Design-time look: the client area's size, the border, the title-bar
    // buttons (system menu and close only when false), where it first shows.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value) { borderStyle_ = value; }
    bool MinMaxButtons() const { return minMaxButtons_; }
    void SetMinMaxButtons(bool value) { minMaxButtons_ = value; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    // A word the title bar shows after the caption (the dry run's mark); kept
    // apart from Caption, which a language file may replace.
    const std::string& CaptionMark() const { return captionMark_; }
    void SetCaptionMark(const std::string& value);
    std::string ShownCaption() const;
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu) { menu_ = menu; }

    // Showing: the window is on screen (Show, Hide and the peer keep it).
    bool Showing() const { return Visible(); }
    // What it shows can be seen: shown and not minimized.
    bool OnScreen() const { return Visible() && windowState_ != TWindowState::wsMinimized; }
    // Makes the window visible and brings it to the front.
    void Show();
    // Shows it in its normal state, active and in front, whatever state it
    // was in: what the user opened by name must be seen, also where there
    // is no task list to restore a minimized window from.
    void ShowRestored();
    void Hide();
    // Shows the form modally: the peer runs a modal loop that returns once
    // the form is hidden (Close, the close box). Events that arrive meanwhile
    // are outermost handlers of their own. Afterwards the form is hidden and
    // no longer modal.
    void ShowModal();
    bool Modal() const { return modal_; }

    TWinControl* ActiveControl() const { return activeControl_; }
    // The platform put the focus somewhere on its own (the window's first
    // activation): noted while no control has the focus, without events.
    void NoteInitialFocus(TWinControl* control) {
        if (!activeControl_) activeControl_ = control;
    }
    // Where the focus goes when the window becomes active: the active
    // control, else the first stop of the Tab key's sequence, noted as
    // above (as in a dialog, the About box's Close button). Null when the
    // form has no stop.
    TWinControl* StartingFocus();
    // Moves the focus: the old control's OnExit runs while it still has the
    // focus, then the new one's OnEnter. A handler may move the focus again;
    // the later move wins. A move asked from OnExit abandons the move under
    // way, also when it calls the focus back to the control being left, and
    // does not run that control's OnExit a second time.
    void FocusControl(TWinControl* control);

    // Something the Tab key's sequence depends on changed (a radio's check,
    // a control's visibility, tab order or tab stop): the peer learns it as
    // a change of "TabSequence" and reads TabSequence() again.
    void TabSequenceChanged() const { NotifyChanged(Property::TabSequence); }

private:
    TWindowState windowState_ = TWindowState::wsNormal;
    TWinControl* activeControl_ = nullptr;
    // The control whose OnExit is running, if any.
    TWinControl* exiting_ = nullptr;
    // Counts focus requests, so a move can tell that a handler asked for another.
    unsigned long focusRequests_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    bool minMaxButtons_ = true;
    TPosition position_ = TPosition::poDesigned;
    TMainMenu* menu_ = nullptr;
    std::string captionMark_;
    bool isMainForm_ = false;
    bool modal_ = false;
};

}  // namespace dormivo::gui
