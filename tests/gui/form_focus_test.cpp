// Focus moves when a handler intervenes: the old control keeps the focus
// while its OnExit runs, and a move asked from there wins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/std_ctrls.h"
#include "platform/rtl/exceptions.h"
#include "support/fake_dialogs.h"

namespace dormivo::gui {
namespace {

using ::testing::ElementsAre;

// Writes each action asked of its control into the same log that the OnEnter and OnExit handlers
// write to, so one list shows handlers and native focus requests in the order they happen.
class FocusPeer : public ComponentPeer {
public:
    FocusPeer(std::vector<std::string>& log, std::string name) : log_(log), name_(name) {}
    void Changed(Property) override {}
    void Perform(Action action) override {
        log_.push_back(name_ + " " + std::string(NameOf(action)));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class FormFocusTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    // C gets no peer in SetUp, so a move to it leaves only handler entries: "enter C" with no "C
    // SetFocus" before it.
    TComboBox a{form, "A", &form}, b{form, "B", &form}, c{form, "C", &form};
    std::vector<std::string> events;
    FocusPeer peerA{events, "A"}, peerB{events, "B"};

    void SetUp() override {
        for (TComboBox* box : {&a, &b, &c}) {
            // Copied into both handlers, since this local ends with each pass of the loop while
            // the handlers run later.
            const std::string name = box->Name();
            box->OnEnter = [this, name](TObject*) { events.push_back("enter " + name); };
            box->OnExit = [this, name](TObject*) { events.push_back("exit " + name); };
        }
        // A takes the focus before the peers are attached and the log is then emptied, so each
        // test starts with A focused and no entries left from the setup.
        a.SetFocus();
        a.SetPeer(&peerA);
        b.SetPeer(&peerB);
        events.clear();
    }
};

TEST_F(FormFocusTest, ExitRunsWhileTheOldControlStillHasTheFocus) {
    a.OnExit = [&](TObject*) { events.push_back(a.Focused() ? "exit A, A focused" : "exit A"); };
    b.SetFocus();
    EXPECT_THAT(events, ElementsAre("exit A, A focused", "B SetFocus", "enter B"));
    EXPECT_TRUE(b.Focused());
}

TEST_F(FormFocusTest, ExitCallingTheFocusBackAbandonsTheMove) {
    a.OnExit = [&](TObject*) {
        events.push_back("exit A");
        a.SetFocus();  // a failed field test keeps the user in the field
    };
    b.SetFocus();
    // B was never entered, so it is not left either; the native focus is fetched back.
    EXPECT_THAT(events, ElementsAre("exit A", "A SetFocus"));
    EXPECT_EQ(form.ActiveControl(), &a);

    events.clear();
    // With no handler left to call the focus back, the next move must go through: the abandoned
    // one leaves nothing behind that blocks it.
    a.OnExit = nullptr;
    c.SetFocus();
    EXPECT_THAT(events, ElementsAre("enter C"));
}

// The move to C asked from A's OnExit replaces the outer one to B: B gets neither a native request
// nor "enter B".
TEST_F(FormFocusTest, ExitMovingTheFocusElsewhereDoesNotRunAgain) {
    a.OnExit = [&](TObject*) {
        events.push_back("exit A");
        c.SetFocus();
    };
    b.SetFocus();
    EXPECT_THAT(events, ElementsAre("exit A", "enter C"));
    EXPECT_EQ(form.ActiveControl(), &c);
}

// The first throw leaves b.SetFocus() inside OnClick, so A keeps the focus and Click() shows one
// dialog. FocusControl() shows the second dialog but still finishes the move.
TEST_F(FormFocusTest, ErrorInExitEndsAMoveAskedByAHandlerButNotOneByTheUser) {
    a.OnExit = [](TObject*) { throw EConvertError("'99999999999' is not a valid integer value"); };
    TButton button(form, "Button", &form);
    button.OnClick = [&](TObject*) { b.SetFocus(); };
    button.Click();
    EXPECT_EQ(form.ActiveControl(), &a);
    ASSERT_EQ(dialogs.shown.size(), 1u);

    form.FocusControl(&b);  // as the peer reports a click into B
    EXPECT_EQ(form.ActiveControl(), &b);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(events.back(), "enter B");
}

// StartingFocus() does more than answer: it makes the first visible stop the active control,
// without running OnEnter. Once a control has the focus, it returns that one.
TEST(FormStartingFocusTest, TheFirstTabStopQuietlyUnlessAControlHasTheFocus) {
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    TForm form{app, "F"};
    EXPECT_EQ(form.StartingFocus(), nullptr) << "a form without stops";
    TButton hidden{form, "Hidden", &form};
    hidden.SetVisible(false);
    TComboBox first{form, "First", &form}, second{form, "Second", &form};
    bool entered = false;
    first.OnEnter = [&](TObject*) { entered = true; };

    EXPECT_EQ(form.StartingFocus(), &first);
    EXPECT_EQ(form.ActiveControl(), &first);
    EXPECT_FALSE(entered) << "the window's first focus is no move of the user's";
    second.SetFocus();
    EXPECT_EQ(form.StartingFocus(), &second);
}

}  // namespace
}  // namespace dormivo::gui
