// The pacing every timer peer shares, on a recording arming: what is armed
// after a run, a restart, a request to tick soon and a run asked for from a
// modal loop inside the handler.
#include "platform/gui/timer_pacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "support/fake_dialogs.h"

namespace dormivo::gui {
namespace {

// Remembers the one wake-up armed: "in N" (relative) or "named N".
struct RecordingArming : TimerArming {
    std::optional<std::string> armed;
    unsigned relativeMs = 0;
    void ArmIn(unsigned ms) override {
        armed = "in " + std::to_string(ms);
        relativeMs = ms;
    }
    bool ArmedWithin(unsigned ms) const override {
        return armed && armed->starts_with("in ") && relativeMs <= ms;
    }
    void ArmNamed(unsigned ms) override { armed = "named " + std::to_string(ms); }
    void Disarm() override { armed.reset(); }
};

class TimerPacingTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    TTimer timer{form, "T"};
    RecordingArming arming;
    TimerPacing pacing{timer, arming};
    int runs = 0;
    std::function<void()> inHandler = [] {};

    void SetUp() override {
        timer.SetInterval(50);
        timer.OnTimer = [this](TObject*) {
            ++runs;
            inHandler();
        };
        pacing.Switched();
    }
    std::string Armed() const { return arming.armed.value_or("nothing"); }
};

TEST_F(TimerPacingTest, SleepsUntilTheInstantTheHandlerNames) {
    EXPECT_EQ(Armed(), "in 50");
    inHandler = [this] { timer.SetNextTickIn(940); };
    pacing.Due();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Armed(), "named 940");
    // Asked to tick soon, it comes within Interval; a sooner wake-up stays.
    pacing.TickSoon();
    EXPECT_EQ(Armed(), "in 50");
    pacing.WithinMs(0);
    EXPECT_EQ(Armed(), "in 0");
    pacing.TickSoon();
    EXPECT_EQ(Armed(), "in 0");
}

TEST_F(TimerPacingTest, ARunAskedForFromAModalLoopInsideTheHandlerComesOnceItIsDone) {
    inHandler = [this] {
        timer.SetNextTickIn(940);
        if (runs == 1) pacing.Due();  // the loop's own wake-up
    };
    pacing.Due();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Armed(), "in 0");
}

TEST_F(TimerPacingTest, SwitchedOnAgainInsideTheHandlerTheIntervalStartsAfresh) {
    inHandler = [this] {
        timer.SetNextTickIn(940);
        timer.SetEnabled(false);
        pacing.Switched();
        timer.SetEnabled(true);
        pacing.Switched();
    };
    pacing.Due();
    EXPECT_EQ(Armed(), "in 50");
    // Asked to tick soon meanwhile: sooner still.
    inHandler = [this] {
        pacing.Switched();
        pacing.WithinMs(0);
    };
    pacing.Due();
    EXPECT_EQ(Armed(), "in 0");
}

TEST_F(TimerPacingTest, SwitchedOffNothingIsArmedAndNothingAsksForARun) {
    inHandler = [this] {
        timer.SetEnabled(false);
        pacing.Switched();
    };
    pacing.Due();
    EXPECT_EQ(Armed(), "nothing");
    pacing.TickSoon();
    pacing.WithinMs(0);
    EXPECT_EQ(Armed(), "nothing");
}

}  // namespace
}  // namespace dormivo::gui
