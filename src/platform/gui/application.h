// The application object: the title, modal boxes, the end of the run, and the
// gate every event handler passes through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/dialog_service.h"
#include "platform/rtl/resource_strings.h"

namespace dormivo::gui {

class TForm;

// Who ended the run: the user (an Exit command, the window's close), or
// something outside the program (an end signal, the session's end), where
// nobody may be there to answer a box.
enum class EndCause { User, Outside };

class TApplication {
public:
    explicit TApplication(DialogService& dialogs) : dialogs_(dialogs) {}
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }

    // A plain message without icon, captioned with the title, with OK.
    void ShowMessage(const std::string& text);
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // A box without an owner window: the windows stay usable while it is
    // open, and further boxes can open.
    int OwnerlessMessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // Runs a modal loop (a modal form's); the events it dispatches are
    // outermost handlers of their own, as in a box.
    void RunModalLoop(const std::function<void()>& loop);

    // Something any handler may look at changed (a window shown, a modal
    // box opened or closed): each running timer of each form ticks within
    // its Interval, however far off its handler had put the next tick.
    void TimersTickSoon() const;

    // The forms created and not yet destroyed, in creation order (the
    // screen's list of forms); each form adds and removes itself.
    const std::vector<TForm*>& Forms() const { return forms_; }

    // The command line: ParamStr(0) is the program's full path, then the
    // arguments as the platform split them.
    void SetCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    int ParamCount() const { return arguments_.empty() ? 0 : int(arguments_.size()) - 1; }
    std::string ParamStr(int index) const;
    std::string ExeName() const { return ParamStr(0); }

    // Asks the message loop to end; the platform's run loop watches Terminated().
    void Terminate(EndCause cause = EndCause::User);
    bool Terminated() const { return terminated_; }
    // Once ended from outside, the error report goes to standard error, not
    // to a box: the process must end without anyone answering.
    bool EndedFromOutside() const { return terminated_ && endCause_ == EndCause::Outside; }
    // Called by the platform's run loop when Terminate() is asked.
    std::function<void()> OnTerminate;

    // Runs one event handler. What escapes the outermost handler is shown by
    // the error report and goes no further; a handler run from inside another
    // one lets its errors reach the outer handler. A modal box starts a fresh
    // outermost level for the events it dispatches.
    void Dispatch(const std::function<void()>& handler);

    // The error report: an error box with the message, a full stop added
    // when the last character sorts after '.'; once the run was ended from
    // outside, a line on standard error instead.
    void ShowException(const std::string& message);
    static std::string ErrorReportText(const std::string& message);

    DialogService& Dialogs() const { return dialogs_; }

    // The texts the program makes while it runs, as the language in force
    // has them.
    ResourceStrings& Texts() { return texts_; }
    const ResourceStrings& Texts() const { return texts_; }

    // While set, a box is not shown but answered here (a request from
    // outside the program takes the window's message as its reply).
    std::function<int(const std::string& text, unsigned flags)> AnswerBox;
    // Runs after each outermost handler: whoever watches the window's state
    // looks at it once per event.
    std::function<void()> AfterEvent;

    // The platform's own top-level application window, where it has one.
    std::uintptr_t Handle() const { return handle_; }
    void SetHandle(std::uintptr_t value) { handle_ = value; }

private:
    friend class TForm;

    DialogService& dialogs_;
    std::string title_;
    std::vector<std::string> arguments_;
    bool terminated_ = false;
    EndCause endCause_ = EndCause::User;
    int handlerDepth_ = 0;
    std::uintptr_t handle_ = 0;
    std::vector<TForm*> forms_;
    ResourceStrings texts_;
};

}  // namespace dormivo::gui
