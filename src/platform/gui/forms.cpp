#include "platform/gui/forms.h"

#include "platform/gui/application.h"

namespace dormivo::gui {

TForm::TForm(TApplication& application, std::string name)
    : TWinControl(application, nullptr, std::move(name), nullptr) {
    SetVisible(false);
}

void TForm::SetWindowState(TWindowState value) {
    if (windowState_ == value) return;
    windowState_ = value;
    NotifyChanged("WindowState");
}

void TForm::Show() {
    SetVisible(true);
    NotifyPerform("BringToFront");
}

void TForm::Hide() { SetVisible(false); }

void TForm::FocusControl(TWinControl* control) {
    if (control == activeControl_) return;
    TWinControl* previous = activeControl_;
    activeControl_ = control;
    if (control && control->Peer()) control->Peer()->Perform("SetFocus");
    if (previous && previous->OnExit) {
        Application().Dispatch([&] { previous->OnExit(previous); });
        if (activeControl_ != control) return;  // the handler moved the focus on
    }
    if (control && control->OnEnter) Application().Dispatch([&] { control->OnEnter(control); });
}

}  // namespace dormivo::gui
