// What the program entry needs of a windowing platform: peers for a form and
// its components, modal boxes, and the message loop.
#pragma once

#include <functional>

#include "platform/gui/dialog_service.h"

namespace dormivo::gui {

class TApplication;
class TForm;

class Platform {
public:
    virtual ~Platform() = default;

    virtual DialogService& Dialogs() = 0;
    // Creates the native peers of a form and of everything it owns.
    virtual void Attach(TForm& form) = 0;
    // Removes them again, before the form is destroyed.
    virtual void Detach(TForm& form) = 0;
    // Shows the main form unless it is minimized, then dispatches events
    // until the application is terminated.
    virtual void Run(TApplication& application, TForm& mainForm) = 0;

    // The program's end-of-run work (the main form's destroy handler, the
    // tray icon taken away), set by the program. A platform whose system
    // may stop the process as soon as it is told that the session ends runs
    // it right then, after Terminate; otherwise the program runs it once the
    // loop has ended. Running it twice does the work once.
    std::function<void()> OnEndOfRun;

    // What must not be lost when the process ends without the end of the
    // run (the display server went away and the toolkit ended the process
    // from inside the loop), set by the program. It runs during the process's
    // exit, with no window left to show anything: it may use no peer and
    // must not throw.
    std::function<void()> OnAbruptEnd;
};

}  // namespace dormivo::gui
