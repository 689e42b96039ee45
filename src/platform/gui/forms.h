// A top-level window: visibility, window state and the focus among its controls.
#pragma once

#include <string>

#include "platform/gui/component.h"

namespace dormivo::gui {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl {
public:
    TForm(TApplication& application, std::string name);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);

    // Showing: the window is on screen (Show, Hide and the peer keep it).
    bool Showing() const { return Visible(); }
    // Makes the window visible and brings it to the front.
    void Show();
    void Hide();

    TWinControl* ActiveControl() const { return activeControl_; }
    // Moves the focus: the old control's OnExit runs, then the new one's
    // OnEnter. A handler may move the focus again; the later move wins.
    void FocusControl(TWinControl* control);

private:
    TWindowState windowState_ = TWindowState::wsNormal;
    TWinControl* activeControl_ = nullptr;
};

}  // namespace dormivo::gui
