#include "platform/gui/application.h"

#include <cstdio>
#include <exception>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

namespace dormivo::gui {

namespace {
// Keeps the nesting level of running handlers, also when one throws.
class DepthScope {
public:
    DepthScope(int& depth, int value) : depth_(depth), saved_(depth) { depth_ = value; }
    ~DepthScope() { depth_ = saved_; }

private:
    int& depth_;
    int saved_;
};

// Timers look again when a modal box opens and when it closes.
class ModalScope {
public:
    explicit ModalScope(const TApplication& application) : application_(application) {
        application_.TimersTickSoon();
    }
    ~ModalScope() { application_.TimersTickSoon(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    const TApplication& application_;
};
}  // namespace

void TApplication::ShowMessage(const std::string& text) { MessageBox(text, title_, MB_OK); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    if (AnswerBox) return AnswerBox(text, flags);
    // Events that arrive while the box is open are outermost handlers of
    // their own: their errors are reported there, not passed to our caller.
    DepthScope modal(handlerDepth_, 0);
    ModalScope box(*this);
    return dialogs_.MessageBox(text, caption, flags);
}

int TApplication::OwnerlessMessageBox(const std::string& text, const std::string& caption,
                                      unsigned flags) {
    if (AnswerBox) return AnswerBox(text, flags);
    DepthScope modal(handlerDepth_, 0);
    ModalScope box(*this);
    return dialogs_.OwnerlessMessageBox(text, caption, flags);
}

void TApplication::RunModalLoop(const std::function<void()>& loop) {
    DepthScope modal(handlerDepth_, 0);
    ModalScope box(*this);
    loop();
}

void TApplication::TimersTickSoon() const {
    for (const TForm* form : forms_)
        for (TComponent* component : form->Components())
            if (auto* timer = dynamic_cast<TTimer*>(component)) timer->TickSoon();
}

std::string TApplication::ParamStr(int index) const {
    if (index < 0 || index >= static_cast<int>(arguments_.size())) return {};
    return arguments_[index];
}

void TApplication::Terminate(EndCause cause) {
    // An end from outside stays one when the user also asks.
    if (!terminated_ || cause == EndCause::Outside) endCause_ = cause;
    terminated_ = true;
    if (OnTerminate) OnTerminate();
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    if (handlerDepth_ > 0) {
        DepthScope nested(handlerDepth_, handlerDepth_ + 1);
        handler();
        return;
    }
    try {
        DepthScope outermost(handlerDepth_, 1);
        handler();
    } catch (const Exception& error) {
        ShowException(error.Message());
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        // Nothing may cross into the platform's event loop.
        ShowException("Unknown exception");
    }
    if (AfterEvent) AfterEvent();
}

void TApplication::ShowException(const std::string& message) {
    if (EndedFromOutside()) {
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), ErrorReportText(message).c_str());
        std::fflush(stderr);
        return;
    }
    MessageBox(ErrorReportText(message), title_, MB_OK | MB_ICONERROR);
}

std::string TApplication::ErrorReportText(const std::string& message) {
    if (!message.empty() && LastCodePoint(message) > U'.') return message + ".";
    return message;
}

}  // namespace dormivo::gui
