// A main window on a fake clock, with recorded boxes and power requests and
// a timer driven by hand. Nothing in it touches the machine or waits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"
#include "support/recording_power_system.h"

namespace dormivo::test {

class MainWindowTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    RecordingPowerSystem power;
    TFmain form{app, clock, power};
    FakeTimers timers{clock};

    MainWindowTest() {
        app.SetTitle("Dormivo2009");
        clock.Set(2009, 12, 13, 21, 58, 30, 20);
        form.DateTimePicker1.SetDate(Now(clock));
        timers.Attach(form.TimerTime);
    }

    // A time-count task that falls due in the given number of seconds.
    void StartTaskDueIn(int seconds) {
        form.Rtimecount.SetChecked(true);
        form.CBCount.SetText(std::to_string(seconds));
        form.CBUnit.SetItemIndex(2);
        form.BStart.Click();
    }
    bool Requested(const std::string& call) const {
        return std::find(power.calls.begin(), power.calls.end(), call) != power.calls.end();
    }
};

}  // namespace dormivo::test
