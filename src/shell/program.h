// The program entry, toolkit-free: builds the windows in their order, runs
// the message loop and tears everything down in order at the end.
#pragma once

#include "platform/gui/application.h"
#include "platform/gui/platform.h"
#include "platform/os/power_system.h"
#include "platform/rtl/clock.h"
#include "shell/main_window.h"

namespace dormivo {

inline constexpr const char* kApplicationTitle = "Dormivo2009";

// Runs Dormivo until the application is terminated. The application object
// carries the command line.
int RunDormivo(gui::TApplication& application, gui::Platform& platform, const Clock& clock,
               os::PowerSystem& power, const DesktopStorage* storage = nullptr);

}  // namespace dormivo
