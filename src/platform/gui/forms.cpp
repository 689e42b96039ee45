/*
 * Implements the form's life from registration with the application to showing, modal running,
 * closing and moving the focus. Visibility starts off and is changed through Show and Hide;
 * ShowRestored and ShowModal build on these. FocusControl is the delicate part: its handlers may
 * call it again, and a request counter together with exiting_ decides which move survives.
 */
#include "platform/gui/forms.h"

#include <algorithm>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo::gui {

TForm::TForm(TApplication& application, std::string name)
    : TWinControl(application, nullptr, std::move(name), nullptr) {
    SetVisible(false);
    application.forms_.push_back(this);
}

TForm::~TForm() {
    auto& forms = Application().forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void TForm::SetWindowState(TWindowState value) {
    if (windowState_ == value) return;
    // Read before the state is overwritten, since only leaving the minimized state asks the timers
    // for an early tick.
    const bool wasMinimized = windowState_ == TWindowState::wsMinimized;
    windowState_ = value;
    NotifyChanged(Property::WindowState);
    // Restored: what the window shows may be a tick old.
    if (wasMinimized && Visible()) Application().TimersTickSoon();
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    NotifyChanged(Property::ClientSize);
}

void TForm::Show() {
    SetVisible(true);
    NotifyPerform(Action::BringToFront);
    // What the window shows may be a tick old.
    Application().TimersTickSoon();
}

void TForm::ShowRestored() {
    SetWindowState(TWindowState::wsNormal);
    Show();
}

void TForm::Hide() { SetVisible(false); }

void TForm::ShowModal() {
    // Hidden and no longer modal afterwards, also when the loop ends by an error.
    struct ModalScope {
        TForm& form;
        ~ModalScope() {
            // Hide runs first, so Modal() is still true while the window is being hidden.
            form.Hide();
            form.modal_ = false;
        }
    } scope{*this};
    // Set before Show, so that whatever reacts to the form appearing already finds Modal() true.
    modal_ = true;
    Show();
    Application().RunModalLoop([this] { NotifyPerform(Action::ShowModal); });
}

bool TForm::SysCommand(std::uintptr_t command) {
    bool taken = false;
    if (OnSysCommand) Application().Dispatch([&] { taken = OnSysCommand(command); });
    return taken;
}

void TForm::Close() {
    if (isMainForm_)
        Application().Terminate();
    else
        Hide();
}

void TForm::SetCaptionMark(const std::string& value) {
    if (captionMark_ == value) return;
    captionMark_ = value;
    // The mark is reported as a Caption change, because it is seen only as part of ShownCaption:
    // "Main" with the mark "test" reads "Main test".
    NotifyChanged(Property::Caption);
}

std::string TForm::ShownCaption() const {
    return captionMark_.empty() ? Caption() : Caption() + " " + captionMark_;
}

namespace {
// Searches depth first in the order of Controls(). A hidden or disabled container is skipped with
// everything inside it, so a button there is not found even if it is itself visible and enabled.
TButton* CancelButtonIn(const TWinControl& parent) {
    for (TControl* control : parent.Controls()) {
        if (!control->Visible() || !control->Enabled()) continue;
        if (auto* button = dynamic_cast<TButton*>(control); button && button->Cancel())
            return button;
        if (auto* container = dynamic_cast<TWinControl*>(control))
            if (TButton* found = CancelButtonIn(*container)) return found;
    }
    return nullptr;
}
}  // namespace

bool TForm::CancelKey() {
    TButton* button = CancelButtonIn(*this);
    if (!button) return false;
    button->Click();
    return true;
}

TWinControl* TForm::StartingFocus() {
    if (!activeControl_)
        if (const auto sequence = TabSequence(); !sequence.empty())
            NoteInitialFocus(sequence.front());
    return activeControl_;
}

void TForm::FocusControl(TWinControl* control) {
    // Counted before the early return below, so that even a call naming the current control
    // cancels an outer move that is waiting for OnExit.
    const unsigned long request = ++focusRequests_;
    TWinControl* previous = activeControl_;
    if (control == previous) {
        // Called back from its own OnExit: the native focus may already be on
        // its way to the control the user chose, so fetch it back.
        if (control && control == exiting_ && control->Peer())
            control->Peer()->Perform(Action::SetFocus);
        return;
    }
    // The exiting_ test stops a nested call from running the same OnExit again.
    if (previous && previous != exiting_ && previous->OnExit) {
        struct ExitScope {
            TWinControl*& exiting;
            TWinControl* saved;
            ~ExitScope() { exiting = saved; }
        } scope{exiting_, std::exchange(exiting_, previous)};
        Application().Dispatch([&] { previous->OnExit(previous); });
        // Say A has the focus and FocusControl(B) is request 1. If A's OnExit calls
        // FocusControl(C), that is request 2 and makes C active; back here 2 differs from 1, so B
        // is dropped and C keeps the focus.
        if (focusRequests_ != request) return;  // the handler moved the focus
    }
    activeControl_ = control;
    if (control && control->Peer()) control->Peer()->Perform(Action::SetFocus);
    if (control && control->OnEnter) Application().Dispatch([&] { control->OnEnter(control); });
}

}  // namespace dormivo::gui
