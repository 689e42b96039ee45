// The program entry, toolkit-free: builds the windows in their order, runs
// the message loop and tears everything down in order at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/platform.h"
#include "platform/os/power_system.h"
#include "platform/os/process_watch.h"
#include "platform/rtl/clock.h"
#include "shell/main_window.h"
#include "shell/remote_control.h"
#include "shell/verbs_notice.h"

namespace dormivo {

inline constexpr const char* kApplicationTitle = "Dormivo2009";

// How other processes reach the running program.
struct ControlOptions {
    // The program's process id, in the status.
    std::int64_t processId = 0;
    // Verbs the program was started with, asked for and carried out once the
    // window exists (a count handed over at an upgrade is reckoned then).
    std::function<std::vector<std::string>()> startVerbs;
    // Called with the control once the window takes verbs, and with null
    // before the window goes.
    std::function<void(RemoteControl*)> reachable;
    // Why this program cannot take the verbs of its session, if it cannot:
    // the user is told once at start.
    VerbsUnavailable verbsUnavailable = VerbsUnavailable::No;
    // How --when-ends finds and watches a process; null: not offered.
    os::ProcessWatch* processes = nullptr;
};

// Runs Dormivo until the application is terminated. The application object
// carries the command line.
int RunDormivo(gui::TApplication& application, gui::Platform& platform, const Clock& clock,
               os::PowerSystem& power, const DesktopStorage* storage = nullptr,
               const ControlOptions* control = nullptr);

}  // namespace dormivo
