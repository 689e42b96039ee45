// The action type kept in step between the radios and both menus, the
// confirmation switch twins, and the type the task reads when it falls due.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "shell/main_window_fixture.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A table of pointers to members of TFmain ties each action type to its radio, its main menu item
// and its tray item, so one loop can test them all on the fixture's form. Put sets a known
// starting choice, a click runs the form's own handlers, and Marks gathers what is checked for
// comparison with MarksOf. The last test goes on to run a task and reads the recorded power calls.
struct ActionType {
    gui::TRadioButton TFmain::*radio;
    gui::TMenuItem TFmain::*mainItem;
    gui::TMenuItem TFmain::*trayItem;
};
// Row order matters: Marks reports in it, and the last test relies on the first row being
// shutdown, so that a log off proves a change.
const ActionType kTypes[] = {
    {&TFmain::RShutdown, &TFmain::NShutdown, &TFmain::NNShutdown},
    {&TFmain::RReboot, &TFmain::NReboot, &TFmain::NNreboot},
    {&TFmain::RLogoff, &TFmain::NLogOff, &TFmain::NNlogoff},
    {&TFmain::Rhibernation, &TFmain::NHibernation, &TFmain::NNHibernation},
    {&TFmain::RLock, &TFmain::NLock, &TFmain::NNLock},
    {&TFmain::RCloseMonitor, &TFmain::NcloseMonitor, &TFmain::NNCloseMonitor},
    {&TFmain::RSleep, &TFmain::NSleep, &TFmain::NNSleep},
};

class ActionTypeTest : public test::MainWindowTest {
protected:
    ActionTypeTest() {
        form.Show();
        form.BStart.SetFocus();
    }
    // The checked radios and items of all the types, in table order.
    std::string Marks() const {
        // Names are collected rather than counted, so a mark left on another type shows up as an
        // extra name. Nothing checked gives an empty string.
        std::string marks;
        for (const ActionType& type : kTypes) {
            auto add = [&](bool checked, const std::string& name) {
                if (checked) marks += (marks.empty() ? "" : " ") + name;
            };
            add((form.*type.radio).Checked(), (form.*type.radio).Name());
            add((form.*type.mainItem).Checked(), (form.*type.mainItem).Name());
            add((form.*type.trayItem).Checked(), (form.*type.trayItem).Name());
        }
        return marks;
    }
    std::string MarksOf(const ActionType& type) const {
        // Radio, main item, tray item, with single spaces: this must stay in the order and format
        // Marks builds, or the comparisons fail.
        return (form.*type.radio).Name() + " " + (form.*type.mainItem).Name() + " " +
               (form.*type.trayItem).Name();
    }
    // Selects a type in all three places, as the settings do at start.
    void Put(const ActionType& type) {
        // Clearing every type first leaves no mark from an earlier case. Only the radio is then
        // set; the two menu items must follow from its change.
        for (const ActionType& other : kTypes) {
            (form.*other.radio).SetChecked(false);
            (form.*other.mainItem).SetChecked(false);
            (form.*other.trayItem).SetChecked(false);
        }
        (form.*type.radio).SetChecked(true);
    }
};

TEST_F(ActionTypeTest, ChoosingATypeInAnyPlaceSelectsItEverywhere) {
    const std::size_t count = std::size(kTypes);
    for (std::size_t i = 0; i < count; ++i) {
        const ActionType& type = kTypes[i];
        const std::function<void()> clicks[] = {[&] { (form.*type.radio).Click(); },
                                                [&] { (form.*type.mainItem).Click(); },
                                                [&] { (form.*type.trayItem).Click(); }};
        for (const auto& click : clicks) {
            // Starting from the next row makes each click a real change, since clicking an item
            // already checked would clear it. For the last row, (6 + 1) % 7 wraps to row 0.
            Put(kTypes[(i + 1) % count]);
            click();
            EXPECT_EQ(Marks(), MarksOf(type));
        }
    }
    EXPECT_EQ(form.ActiveControl(), &form.BStart);  // nothing moves the focus
}

TEST_F(ActionTypeTest, ClickingTheCheckedItemClearsTheChoiceEverywhere) {
    for (const ActionType& type : kTypes) {
        for (gui::TMenuItem TFmain::*item : {type.mainItem, type.trayItem}) {
            Put(type);
            (form.*type.radio).Click();  // the checked radio: nothing happens
            EXPECT_EQ(Marks(), MarksOf(type));
            (form.*item).Click();
            EXPECT_EQ(Marks(), "");
            (form.*item).Click();
            EXPECT_EQ(Marks(), MarksOf(type));
        }
    }
    EXPECT_EQ(form.ActiveControl(), &form.BStart);
}

TEST_F(ActionTypeTest, ConfirmationSwitchTwinsToggleTogether) {
    struct Step {
        gui::TMenuItem TFmain::*clicked;
        bool checked;
    };
    // The steps build on each other: the first click expects false, so both items must begin
    // checked, and each later click toggles what the other twin may have set.
    const Step steps[] = {{&TFmain::NShowHint, false},
                          {&TFmain::NNShowHint, true},
                          {&TFmain::NNShowHint, false},
                          {&TFmain::NShowHint, true}};
    for (const Step& step : steps) {
        (form.*step.clicked).Click();
        EXPECT_EQ(form.NShowHint.Checked(), step.checked) << (form.*step.clicked).Name();
        EXPECT_EQ(form.NNShowHint.Checked(), step.checked) << (form.*step.clicked).Name();
    }
}

TEST_F(ActionTypeTest, TaskCarriesOutTheTypeSelectedWhenItFallsDue) {
    Put(kTypes[0]);
    StartTaskDueIn(2);
    form.NNlogoff.Click();  // from the tray while the task runs
    // The extra 100 ms leaves room for the tick that acts after the two seconds are up.
    timers.Advance(2100);
    // Exactly one call is accepted, so carrying out the shutdown chosen at the start would fail
    // too.
    EXPECT_THAT(power.calls, ElementsAre("LogOff(force)"));
    EXPECT_FALSE(form.TimerTime.Enabled());

    // Without this the log off from the first half would still be in the list checked below.
    power.calls.clear();
    form.NLogOff.Click();  // the checked item: no type at all
    StartTaskDueIn(1);
    timers.Advance(3000);
    EXPECT_THAT(power.calls, IsEmpty());
    EXPECT_NE(form.Task().TargetTime(), 0);  // the task keeps running
    EXPECT_TRUE(form.TimerTime.Enabled());
}

}  // namespace
}  // namespace dormivo
