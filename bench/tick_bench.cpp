// Cost of one tick of a running task: the countdown text and the due test.
#include <benchmark/benchmark.h>

#include "platform/gui/application.h"
#include "shell/main_window.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/recording_power_system.h"

namespace {

using namespace dormivo;

void BM_TickOfRunningTask(benchmark::State& state) {
    test::FakeClock clock;
    // Set before Now(clock) is read below, so that the picker gets this fake time.
    clock.Set(2009, 12, 13, 21, 58, 30, 20);
    test::FakeDialogs dialogs;
    gui::TApplication app(dialogs);
    test::RecordingPowerSystem power;
    TFmain form(app, clock, power);
    form.DateTimePicker1.SetDate(Now(clock));
    form.Rtimecount.SetChecked(true);
    form.CBCount.SetText("30");
    form.CBUnit.SetItemIndex(3);  // days: never due while we measure
    // Started outside the loop, so the timing covers the ticks and not the setup.
    form.BStart.Click();
    for (auto _ : state) {
        // Twenty ticks make one second of fake time, so 30 days would take 51,840,000 of them.
        clock.AdvanceMs(50);
        form.TimerTime.Fire();
    }
    benchmark::DoNotOptimize(form.TntStatusBar1.SimpleText());
}
BENCHMARK(BM_TickOfRunningTask);

// The same task on the system clock: between two ticks time moves on only by what the loop itself
// takes, not by a fixed 50 ms.
void BM_TickWithSystemClock(benchmark::State& state) {
    SystemClock clock;
    test::FakeDialogs dialogs;
    gui::TApplication app(dialogs);
    test::RecordingPowerSystem power;
    TFmain form(app, clock, power);
    form.DateTimePicker1.SetDate(Now(clock));
    form.Rtimecount.SetChecked(true);
    form.CBCount.SetText("30");
    form.CBUnit.SetItemIndex(3);
    form.BStart.Click();
    for (auto _ : state) form.TimerTime.Fire();
    benchmark::DoNotOptimize(form.TntStatusBar1.SimpleText());
}
BENCHMARK(BM_TickWithSystemClock);

}  // namespace

BENCHMARK_MAIN();
