#include "shell/program.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "about/about_dialog.h"
#include "shell/dry_run_notice.h"
#include "shell/verbs_notice.h"

namespace dormivo {

namespace {
// Runs a form's OnCreate or OnDestroy through the application, which
// reports what escapes; the window itself stays.
void RunFormEvent(gui::TApplication& application, gui::TForm& form,
                  const gui::TNotifyEvent& event) {
    if (event) application.Dispatch([&] { event(&form); });
}
}  // namespace

int RunDormivo(gui::TApplication& application, gui::Platform& platform, const Clock& clock,
               os::PowerSystem& power, const DesktopStorage* storage,
               const ControlOptions* control) {
    application.SetTitle(kApplicationTitle);

    auto Fmain = std::make_unique<TFmain>(application, clock, power, storage);
    Fmain->SetMainForm(true);
    platform.Attach(*Fmain);
    RunFormEvent(application, *Fmain, Fmain->OnCreate);
    // The About dialog exists, hidden, for the whole run.
    auto FAbout = std::make_unique<TFAbout>(application);
    platform.Attach(*FAbout);
    Fmain->FAbout = FAbout.get();
    // Every window exists: the language reaches them all, and the first
    // balloon speaks it.
    application.Dispatch([&] { Fmain->ApplyStartLanguage(); });
    application.Dispatch([&] { ShowDryRunNotice(*Fmain, power); });

    // The one end of the run, at the end of the loop or, where the system
    // may stop the process when the session ends, while it ends.
    struct EndOfRunScope {
        gui::Platform& platform;
        ~EndOfRunScope() {
            platform.OnEndOfRun = nullptr;
            platform.OnAbruptEnd = nullptr;
        }
    } endOfRunScope{platform};
    bool ended = false;
    platform.OnEndOfRun = [&] {
        if (std::exchange(ended, true)) return;
        RunFormEvent(application, *Fmain, Fmain->OnDestroy);
        // The icon leaves the notification area with the window, also when
        // the destroy handler stopped early.
        application.Dispatch([&] { Fmain->TrayIcon1.SetVisible(false); });
    };
    // The display went away first: the settings still reach the disk.
    platform.OnAbruptEnd = [&] {
        if (std::exchange(ended, true)) return;
        Fmain->KeepSettingsAtAbruptEnd();
    };
    // Verbs from outside, from now until the window goes.
    RemoteControl remote(*Fmain, control ? control->processId : 0, power.IsDryRun(),
                         control ? control->processes : nullptr);
    if (control && control->verbsUnavailable != VerbsUnavailable::No)
        application.Dispatch([&] { ShowVerbsNotice(*Fmain, control->verbsUnavailable); });
    struct ControlScope {
        gui::TApplication& application;
        const ControlOptions* control;
        ~ControlScope() {
            application.AfterEvent = nullptr;
            if (control && control->reachable) control->reachable(nullptr);
        }
    } controlScope{application, control};
    application.AfterEvent = [&] { remote.NoticeChanges(); };
    if (control && control->reachable) control->reachable(&remote);
    if (control && control->startVerbs) {
        if (const auto verbs = control->startVerbs(); !verbs.empty()) {
            const ControlReply reply = remote.Run(verbs);
            if (reply.status != kControlDone)
                std::fprintf(stderr, "dormivo: %s\n", reply.text.c_str());
        }
    }

    platform.Run(application, *Fmain);

    // The About dialog goes first, then the main window.
    Fmain->FAbout = nullptr;
    platform.Detach(*FAbout);
    FAbout.reset();
    platform.OnEndOfRun();
    platform.Detach(*Fmain);
    return 0;
}

}  // namespace dormivo
