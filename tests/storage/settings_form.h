// The main window, on a fake clock and a recording power back end, as the
// place the settings are kept in.
#pragma once

#include "shell/main_window.h"
#include "storage/settings_file.h"
#include "support/fake_clock.h"
#include "support/recording_power_system.h"

namespace dormivo::test {

// Built before the window, which keeps references to them.
struct SettingsFormServices {
    FakeClock clock{40000.0};
    RecordingPowerSystem power;
};

class SettingsForm : private SettingsFormServices, public TFmain {
public:
    explicit SettingsForm(gui::TApplication& application) : TFmain(application, clock, power) {}
    SettingsControls Controls() { return Settings(); }
};

}  // namespace dormivo::test
