#include "power/one_key_commands.h"

#include "lang/running_texts.h"
#include "platform/rtl/os_error.h"
#include "power/power_actions.h"

namespace dormivo {

namespace {
struct Question {
    RunningText text;
    RunningText caption;
};

// In the order of OneKeyCommand.
constexpr Question kQuestions[] = {
    {RunningText::ConfirmShutdown, RunningText::ConfirmCaption},
    {RunningText::ConfirmReboot, RunningText::ConfirmCaption},
    {RunningText::ConfirmLogOff, RunningText::ConfirmCaption},
    {RunningText::ConfirmHibernate, RunningText::ConfirmCaption},
    {RunningText::ConfirmLock, RunningText::ConfirmCaption},
    {RunningText::ConfirmMonitorOff, RunningText::ConfirmMonitorCaption},
    {RunningText::ConfirmSleep, RunningText::ConfirmCaption},
};
}  // namespace

void RunOneKeyCommand(OneKeyCommand command, const gui::TMenuItem& showHint,
                      gui::TApplication& application, PowerActions& power) {
    const bool asked = showHint.Checked();
    if (asked) {
        const Question& question = kQuestions[static_cast<int>(command)];
        // Yes and No, no icon, Yes the default; a box closed otherwise is a No.
        const ResourceStrings& texts = application.Texts();
        if (application.MessageBox(Text(texts, question.text), Text(texts, question.caption),
                                   gui::MB_YESNO) != gui::IDYES)
            return;
    }
    // Someone is at the desktop: the system may ask for their password.
    // A refused log off or sleep is reported, when the answer comes (the
    // user waits for the machine to go down, and would be left guessing);
    // the others stay silent.
    constexpr auto kMayPrompt = PowerActions::Prompting::MayPrompt;
    const auto reportRefusal = [&application](PowerActions::Failure failure) {
        if (failure) application.Dispatch([&] { RaiseOSError(failure->code, failure->text); });
    };
    switch (command) {
        case OneKeyCommand::Shutdown:
            power.DoShutdown(kMayPrompt);
            return;
        case OneKeyCommand::Reboot:
            power.DoReboot(kMayPrompt);
            return;
        case OneKeyCommand::LogOff:
            // Forced only after a yes.
            return power.DoLogOff(asked ? os::Forcing::Forced : os::Forcing::Plain, kMayPrompt,
                                  reportRefusal);
        case OneKeyCommand::Hibernate:
            power.DoHibernate(kMayPrompt);
            return;
        case OneKeyCommand::Lock:
            power.DoLock(kMayPrompt);
            return;
        case OneKeyCommand::CloseMonitor:
            power.DoCloseMonitor(kMayPrompt);
            return;
        case OneKeyCommand::Sleep:
            return power.DoSleep(kMayPrompt, reportRefusal);
    }
}

}  // namespace dormivo
