/*
 * Fixes how the controls behave when code changes them and when the user acts, since the two
 * differ: checking a radio button by code runs its click handler, while changes by code to a menu
 * item or a combo box run none. Handlers append to a shared list, so both the presence and the
 * order of events can be compared. Focus moves, accessible names, tray text limits and timers are
 * checked as well, the timers on a fake clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/ext_ctrls.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/std_ctrls.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_timers.h"

namespace dormivo::gui {
namespace {

using ::testing::ElementsAre;

class ControlsTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    std::vector<std::string> events;
    // Makes a handler that logs one fixed text. It captures the fixture by pointer, which holds
    // because the controls using it are locals of the test body and go first.
    TNotifyEvent Record(const std::string& what) {
        return [this, what](TObject*) { events.push_back(what); };
    }
};

TEST_F(ControlsTest, RadioButtonUnchecksItsSiblingsOnlyThenRunsItsClick) {
    // Radio buttons group by parent: a and b share one panel, elsewhere sits on another and must
    // keep its mark.
    TPanel panel(form, "P", &form), other(form, "O", &form);
    TRadioButton a(form, "A", &panel), b(form, "B", &panel), elsewhere(form, "E", &other);
    a.SetChecked(true);
    elsewhere.SetChecked(true);
    // Reads A from inside B's click to prove the order: the sibling is already off when the
    // handler runs. A's own handler must stay silent, as being unchecked is no click.
    b.OnClick = [&](TObject*) {
        events.push_back(std::string("B clicked, A=") + (a.Checked() ? "on" : "off"));
    };
    a.OnClick = Record("A clicked");

    b.Click();
    EXPECT_THAT(events, ElementsAre("B clicked, A=off"));
    EXPECT_TRUE(elsewhere.Checked());

    b.SetChecked(true);  // the value it has: nothing happens
    // a is off already, so this changes nothing either, and b stays on.
    a.SetChecked(false);
    EXPECT_THAT(events, ElementsAre("B clicked, A=off"));
    EXPECT_TRUE(b.Checked());
}

TEST_F(ControlsTest, RadioMenuItemsShareTheirGroupUnderTheSameParentOnly) {
    TPopupMenu menu(form, "M");
    TMenuItem sub(form, "Sub", &menu.Items());
    TMenuItem x(form, "X", &sub), y(form, "Y", &sub), z(form, "Z", &sub), plain(form, "P", &sub);
    TMenuItem otherParent(form, "Q", &menu.Items());
    // One item differs from x and y in each respect: z gets another group, otherParent hangs under
    // another parent, and plain is left out as no radio item. Only x meets all conditions and
    // loses its mark to y.
    for (TMenuItem* item : {&x, &y, &z, &otherParent}) item->SetRadioItem(true);
    z.SetGroupIndex(2);
    plain.SetChecked(true);
    x.SetChecked(true);
    z.SetChecked(true);
    otherParent.SetChecked(true);
    x.OnClick = Record("X");

    y.SetChecked(true);
    EXPECT_FALSE(x.Checked());
    EXPECT_TRUE(z.Checked());            // another group
    EXPECT_TRUE(plain.Checked());        // not a radio item
    EXPECT_TRUE(otherParent.Checked());  // another parent
    EXPECT_TRUE(events.empty());         // a change by code runs no handler

    x.Click();
    EXPECT_THAT(events, ElementsAre("X"));
    EXPECT_FALSE(x.Checked());  // a click does not toggle by itself
}

TEST_F(ControlsTest, ComboTextFollowsPickedItemsButNotTheOtherWayRound) {
    TComboBox box(form, "C", &form);
    box.SetItems({"分钟", "小时", "秒"});
    box.OnChange = Record("change");
    box.SetItemIndex(2);
    // Index 2 is the third item, and picking it fills the text. Typed text then leaves the index
    // at 2, so index and text may disagree.
    EXPECT_EQ(box.Text(), "秒");
    box.SetText("typed");
    EXPECT_EQ(box.ItemIndex(), 2);
    // 7 lies outside 0 to 2: the index becomes -1 and the typed text is cleared.
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");
    EXPECT_TRUE(events.empty());  // changes by code

    // The user's actions run OnChange once each, unlike the setters above. Typing after a pick
    // keeps the index at 1.
    box.UserSelectedItem(1);
    box.UserChangedText("12");
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), "12");
    EXPECT_THAT(events, ElementsAre("change", "change"));
}

// A box is named by its labels, in order, and its peer hears of it when a
// label's caption changes (a language file).
TEST_F(ControlsTest, ABoxIsNamedByItsLabelsAndFollowsTheirCaptions) {
    // Logs the full name at each notice, so a missing or extra notice shows up as well as a wrong
    // name.
    struct NameWatch : ComponentPeer {
        explicit NameWatch(TComboBox& box) : box(box) {}
        void Changed(Property property) override {
            if (property == Property::AccessibleName) names.push_back(box.AccessibleName());
        }
        TComboBox& box;
        std::vector<std::string> names;
    };
    TLabel before(form, "Before", &form), after(form, "After", &form);
    TComboBox box(form, "Box", &form);
    EXPECT_EQ(box.AccessibleName(), "");
    before.SetCaption("时间：");
    after.SetCaption("点");
    // Attached after the captions are set, so the first logged name comes from SetNamedBy. Each
    // later caption change adds one more, with the labels joined in the order given, not the order
    // of change.
    NameWatch watch(box);
    box.SetPeer(&watch);
    box.SetNamedBy({&before, &after});
    after.SetCaption("h");
    before.SetCaption("Time:");
    // watch is declared after box and destroyed before it, so the box must let go of the pointer
    // first.
    box.SetPeer(nullptr);
    EXPECT_THAT(watch.names, ElementsAre("时间：点", "时间：h", "Time:h"));
}

TEST_F(ControlsTest, KeyPressHandlerCanDropTheCharacter) {
    TComboBox box(form, "C", &form);
    // The key comes by reference, and setting it to 0 drops it. KeyPress then returns false; '7'
    // passes unchanged and gives true.
    box.OnKeyPress = [](TObject*, char32_t& key) {
        if (key < U'0' || key > U'9') key = 0;
    };
    char32_t digit = U'7', letter = U'a';
    EXPECT_TRUE(box.KeyPress(digit));
    EXPECT_FALSE(box.KeyPress(letter));
}

TEST_F(ControlsTest, FocusMovesRunExitThenEnterAndAHandlerMayRedirect) {
    TComboBox a(form, "A", &form), b(form, "B", &form), c(form, "C", &form);
    a.OnEnter = Record("enter A");
    a.OnExit = Record("exit A");
    b.OnEnter = Record("enter B");
    b.OnExit = Record("exit B");
    c.OnEnter = Record("enter C");
    a.SetFocus();
    b.SetFocus();
    b.SetFocus();  // already there
    EXPECT_THAT(events, ElementsAre("enter A", "exit A", "enter B"));

    events.clear();
    // The handler moves the focus while the move to c is still under way. That move must then be
    // given up: c gets no enter event, and b's exit does not run a second time although the focus
    // leaves it for a.
    b.OnExit = [&](TObject*) {
        events.push_back("exit B");
        a.SetFocus();  // e.g. a failed field test takes the focus back
    };
    c.SetFocus();
    EXPECT_THAT(events, ElementsAre("exit B", "enter A"));
    EXPECT_EQ(form.ActiveControl(), &a);
}

TEST_F(ControlsTest, TrayTextsAreCutAtCharacterBoundaries) {
    TTrayIcon tray(form, "T");
    // 126 bytes plus a 3-byte character make 129, over the limit of 127. The character is dropped
    // whole, leaving 126 bytes, while plain ASCII fills all 127.
    std::string hint(126, 'a');
    tray.SetHint(hint + "开");  // the 3-byte character would end past byte 127
    EXPECT_EQ(tray.ShownHint(), hint);
    tray.SetHint(std::string(200, 'b'));
    EXPECT_EQ(tray.ShownHint().size(), 127u);
    tray.SetHint("Dormivo(开始)");
    EXPECT_EQ(tray.ShownHint(), "Dormivo(开始)");

    std::string title;
    for (int i = 0; i < 30; ++i) title += "任";  // 90 bytes
    tray.SetBalloonTitle(title);
    // The title's limit is 63 bytes, which 21 characters of 3 bytes fill exactly, so the cut needs
    // no shortening here.
    EXPECT_EQ(tray.ShownBalloonTitle().size(), 63u);
}

TEST_F(ControlsTest, TimerFiresEveryIntervalAndRestartsWhenSwitchedBackOn) {
    test::FakeClock clock(40000.0);
    test::FakeTimers timers(clock);
    TTimer timer(form, "T");
    timer.SetInterval(50);
    timer.SetEnabled(false);
    timers.Attach(timer);
    timer.OnTimer = Record("tick");

    timers.Advance(500);
    EXPECT_TRUE(events.empty());

    timer.SetEnabled(true);
    // Counted from the switch-on, ticks fall at 50 and 100; the third is due at 150, 1 ms after
    // this point.
    timers.Advance(149);
    EXPECT_EQ(events.size(), 2u);  // at 50 and 100
    timer.SetEnabled(false);
    timer.SetEnabled(true);  // restart: the next tick is a whole interval away
    // Had the old countdown survived the restart, the third tick would come within these 49 ms. It
    // comes only with the 1 ms that completes a new interval of 50.
    timers.Advance(49);
    EXPECT_EQ(events.size(), 2u);
    timers.Advance(1);
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace dormivo::gui
