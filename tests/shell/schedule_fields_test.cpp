// The schedule fields: what they take, their test on leaving, where the focus
// goes, and the mode kept in step between the radios and both menus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "shell/main_window_fixture.h"

namespace dormivo {
namespace {

using ::testing::IsEmpty;

constexpr const char* kInvalidTime = "请填写正确的时间!";
// These lists must match what ModeMarks builds: the components' names in the order it visits them,
// joined by one blank.
constexpr const char* kTiming = "Rtiming Ntiming NNtiming";
constexpr const char* kCount = "Rtimecount Ntimecount NNtimecount";
constexpr const char* kNone = "";

// None is a state of its own: a click on the menu item of the checked mode clears the mode
// everywhere.
enum class Mode { Timing, Count, None };

// Reads the mode from its six places and the focus from the form, and puts the window into a known
// state before a case. Whether the window is showing matters, because a change of mode moves the
// focus only then.
class ScheduleFieldsTest : public test::MainWindowTest {
protected:
    // The mode's radio and items that are checked, in a fixed order.
    std::string ModeMarks() const {
        std::string marks;
        // The list's type is spelled out because radios and menu items have different pointer
        // types, from which a bare list could not deduce its element type.
        for (const gui::TComponent* place : std::initializer_list<const gui::TComponent*>{
                 &form.Rtiming, &form.Ntiming, &form.NNtiming, &form.Rtimecount, &form.Ntimecount,
                 &form.NNtimecount}) {
            // One of the two casts gives null for each place, so the condition below tests the
            // pointer before it asks for the check mark.
            const auto* radio = dynamic_cast<const gui::TRadioButton*>(place);
            const auto* item = dynamic_cast<const gui::TMenuItem*>(place);
            if ((radio && radio->Checked()) || (item && item->Checked()))
                marks += (marks.empty() ? "" : " ") + place->Name();
        }
        return marks;
    }
    // The mode as all six places show it; "out of step" when they disagree.
    std::string ModeName() const {
        // The whole string is compared, so a half-done change shows: with NNtiming left behind the
        // result is "out of step: Rtiming Ntiming".
        const std::string marks = ModeMarks();
        if (marks == kTiming) return "timing";
        if (marks == kCount) return "count";
        if (marks == kNone) return "none";
        return "out of step: " + marks;
    }
    // Gives the starting mode for failure messages in the same words as the overload that reads
    // the window.
    static std::string ModeName(Mode mode) {
        return mode == Mode::Timing ? "timing" : mode == Mode::Count ? "count" : "none";
    }
    // A form without an active control gives "(none)", so a lost focus fails a comparison instead
    // of dereferencing null.
    std::string FocusName() const {
        return form.ActiveControl() ? form.ActiveControl()->Name() : "(none)";
    }
    // Sets the mode in all three places while the window is hidden, as the
    // settings do at start, so no focus moves.
    void PutMode(Mode mode) {
        // Everything is cleared first, so nothing of the previous case remains and Mode::None
        // needs no step of its own.
        form.Rtiming.SetChecked(false);
        form.Rtimecount.SetChecked(false);
        for (gui::TMenuItem* item :
             {&form.Ntiming, &form.Ntimecount, &form.NNtiming, &form.NNtimecount})
            item->SetChecked(false);
        // Setting the radio is enough, as the menu items of both menus follow it.
        if (mode == Mode::Timing) form.Rtiming.SetChecked(true);
        if (mode == Mode::Count) form.Rtimecount.SetChecked(true);
    }
    // The window showing in the given mode, the focus on the Start button.
    void ShowWith(Mode mode) {
        // The order matters: hidden first, so that PutMode moves no focus, then the focus on
        // Start, and only then shown.
        form.Hide();
        PutMode(mode);
        form.BStart.SetFocus();
        form.Show();
        // Boxes of an earlier case are dropped, so a test can count from zero after this call.
        dialogs.shown.clear();
    }
};

// Runs every event from each of the three modes. A change of mode sends the focus to the first
// field of the new mode, DateTimePicker1 or CBCount; an event that keeps the mode leaves the focus
// where the event put it.
TEST_F(ScheduleFieldsTest, ModeFollowsEveryPlaceAndMovesTheFocusWhileShowing) {
    // Each event starts from the mode of its column, the window showing and
    // the focus on the Start button; each cell is "mode @ focused control".
    struct Row {
        // For example, entering CBHour from timing stays there, but from count it switches the
        // mode and ends on DateTimePicker1, although the user aimed at the hour.
        const char* event;
        std::function<void()> run;
        const char* fromTiming;
        const char* fromCount;
        const char* fromNone;
    };
    // Makes an action to be run later, once ShowWith has set the scene. The field is a member of
    // the form, so the reference outlives the table.
    auto enter = [&](gui::TWinControl& field) { return [&] { form.FocusControl(&field); }; };
    // clang-format off
    const Row rows[] = {
        {"click Rtiming", [&] { form.Rtiming.Click(); },
         "timing @ BStart", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"click Rtimecount", [&] { form.Rtimecount.Click(); },
         "count @ CBCount", "count @ BStart", "count @ CBCount"},
        {"Ntiming", [&] { form.Ntiming.Click(); },
         "none @ BStart", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"NNtiming", [&] { form.NNtiming.Click(); },
         "none @ BStart", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"Ntimecount", [&] { form.Ntimecount.Click(); },
         "count @ CBCount", "none @ BStart", "count @ CBCount"},
        {"NNtimecount", [&] { form.NNtimecount.Click(); },
         "count @ CBCount", "none @ BStart", "count @ CBCount"},
        {"enter DateTimePicker1", enter(form.DateTimePicker1),
         "timing @ DateTimePicker1", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"enter CBHour", enter(form.CBHour),
         "timing @ CBHour", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"enter CBMinute", enter(form.CBMinute),
         "timing @ CBMinute", "timing @ DateTimePicker1", "timing @ DateTimePicker1"},
        {"enter CBCount", enter(form.CBCount),
         "count @ CBCount", "count @ CBCount", "count @ CBCount"},
        {"enter CBUnit", enter(form.CBUnit),
         "count @ CBCount", "count @ CBUnit", "count @ CBCount"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::pair<Mode, const char*> columns[] = {{Mode::Timing, row.fromTiming},
                                                        {Mode::Count, row.fromCount},
                                                        {Mode::None, row.fromNone}};
        for (const auto& [from, expected] : columns) {
            // Done anew for each cell, since the event before has changed both mode and focus.
            ShowWith(from);
            row.run();
            // Mode and focus are joined into one string to match a cell, so a mode out of step
            // between its places fails here as well.
            EXPECT_EQ(ModeName() + " @ " + FocusName(), expected)
                << row.event << " from " << ModeName(from);
        }
    }
    EXPECT_THAT(dialogs.shown, IsEmpty());
}

// The same clicks as above with the window hidden: the marks follow, but the focus stays on Start
// throughout.
TEST_F(ScheduleFieldsTest, HiddenWindowFollowsTheModeWithoutMovingTheFocus) {
    PutMode(Mode::Count);
    form.BStart.SetFocus();
    form.NNtiming.Click();
    EXPECT_EQ(ModeMarks(), kTiming);
    form.NNtimecount.Click();
    EXPECT_EQ(ModeMarks(), kCount);
    form.Rtiming.SetChecked(true);  // as the settings restore it
    EXPECT_EQ(ModeMarks(), kTiming);
    EXPECT_EQ(FocusName(), "BStart");
}

TEST_F(ScheduleFieldsTest, NumberFieldsTakeOnlyDigitsAndTheUnitListNoTyping) {
    // Both ends of the digit range and one from the middle.
    const char32_t digits[] = {U'0', U'7', U'9'};
    // Letters, signs, blank, '/' and ':' around the digits, Backspace, the
    // clipboard shortcuts' codes, a full-width digit and a Chinese character.
    const char32_t others[] = {U'a', U'-', U'+', U' ', U'/', U':', 8, 3, 22, 24, U'７', U'中'};
    for (gui::TComboBox* box : {&form.CBHour, &form.CBMinute, &form.CBCount}) {
        for (char32_t digit : digits) {
            // KeyPress takes the key by reference and so could change it; the copy lets the test
            // see that a digit it takes stays the same.
            char32_t key = digit;
            EXPECT_TRUE(box->KeyPress(key));
            EXPECT_EQ(key, digit);
        }
        for (char32_t other : others) {
            char32_t key = other;
            // Printed as a number, so that control codes such as 8 are readable in the message.
            EXPECT_FALSE(box->KeyPress(key)) << box->Name() << " took " << std::uint32_t(other);
        }
    }
    // The unit list refuses digits as well. Backspace is written as char32_t{8} because the
    // elements of the list must share one type.
    for (char32_t typed : {U'0', U'a', char32_t{8}, U'分'}) {
        char32_t key = typed;
        EXPECT_FALSE(form.CBUnit.KeyPress(key)) << std::uint32_t(typed);
    }
}

TEST_F(ScheduleFieldsTest, HourBoxTakesTheContextMenuRequestSilently) {
    EXPECT_TRUE(form.CBHour.ContextPopup({4, 4}));
    EXPECT_THAT(dialogs.shown, IsEmpty());
}

// The test runs when the focus leaves the field: hours go to 23, minutes to 59, and a count may be
// 0 or more. Empty text passes in all three.
TEST_F(ScheduleFieldsTest, LeavingAFieldTestsItsRange) {
    struct Case {
        // A pointer to member, so the table names a field and the form of the running test
        // supplies it.
        gui::TComboBox TFmain::*field;
        const char* text;
        bool rejected;
    };
    const Case cases[] = {
        {&TFmain::CBHour, "23", false},
        {&TFmain::CBHour, "007", false},
        {&TFmain::CBHour, "24", true},
        {&TFmain::CBHour, "-1", true},
        {&TFmain::CBHour, "", false},
        {&TFmain::CBMinute, "59", false},
        {&TFmain::CBMinute, "60", true},
        {&TFmain::CBMinute, "", false},
        {&TFmain::CBCount, "0", false},
        {&TFmain::CBCount, "100", false},
        {&TFmain::CBCount, "2147483647", false},
        {&TFmain::CBCount, "-5", true},
        {&TFmain::CBCount, "", false},
    };
    for (const Case& c : cases) {
        gui::TComboBox& field = form.*c.field;
        const bool count = &field == &form.CBCount;
        // The mode must be the field's own; otherwise entering the field would switch the mode and
        // take the focus away before the text is set.
        ShowWith(count ? Mode::Count : Mode::Timing);
        form.FocusControl(&field);
        field.SetText(c.text);  // texts that reach a field without typing, too
        // Moving on to Start is what sets off the range test.
        form.FocusControl(&form.BStart);

        const std::string where = field.Name() + " \"" + c.text + "\"";
        if (c.rejected) {
            ASSERT_EQ(dialogs.shown.size(), 1u) << where;
            EXPECT_EQ(dialogs.shown[0].text, kInvalidTime);
            EXPECT_EQ(dialogs.shown[0].caption, "Dormivo2009");
            EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK);
            // A refused text is cleared and the focus comes back. As empty text passes, the user
            // is not held in the field.
            EXPECT_EQ(field.Text(), "") << where;
            EXPECT_EQ(FocusName(), field.Name()) << where;
        } else {
            EXPECT_THAT(dialogs.shown, IsEmpty()) << where;
            // An accepted text is not rewritten: "007" stays "007".
            EXPECT_EQ(field.Text(), c.text) << where;
            EXPECT_EQ(FocusName(), "BStart") << where;
        }
        EXPECT_EQ(ModeMarks(), count ? kCount : kTiming) << where;
    }
}

TEST_F(ScheduleFieldsTest, FieldTheUserWasMovingToIsNeitherEnteredNorTested) {
    ShowWith(Mode::Timing);
    form.CBMinute.SetText("75");  // restored from the settings, never tested
    form.FocusControl(&form.CBHour);
    form.CBHour.SetText("24");
    form.FocusControl(&form.CBMinute);  // the user clicks into the minute box
    // One box, for the hour's 24. Had the minute box been entered and left again, its 75 would
    // have brought a second one and been cleared.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(form.CBHour.Text(), "");
    EXPECT_EQ(form.CBMinute.Text(), "75");
    EXPECT_EQ(FocusName(), "CBHour");
}

TEST_F(ScheduleFieldsTest, TextThatDoesNotConvertIsReportedAndKept) {
    ShowWith(Mode::Count);
    form.FocusControl(&form.CBCount);
    // Above 2147483647, so the conversion to an integer fails before any range can be compared.
    form.CBCount.SetText("12345678901");
    form.FocusControl(&form.BStart);
    ASSERT_EQ(dialogs.shown.size(), 1u);  // the error report, no range message
    EXPECT_EQ(dialogs.shown[0].text, "'12345678901' is not a valid integer value.");
    // The error icon sets this report apart from the range message, which has MB_OK alone.
    EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK | gui::MB_ICONERROR);
    EXPECT_EQ(form.CBCount.Text(), "12345678901");
}

// Entering a timing field in count mode switches the mode, which sends the focus on to
// DateTimePicker1. The field is thereby left and its text tested: 7 passes, while 24 is cleared
// and pulls the focus back to the hour.
TEST_F(ScheduleFieldsTest, FieldEnteredFromTheOtherModeIsLeftAtOnceAndTested) {
    struct Case {
        gui::TComboBox TFmain::*field;
        const char* text;
        const char* focus;
    };
    const Case cases[] = {
        {&TFmain::CBHour, "7", "DateTimePicker1"},
        {&TFmain::CBHour, "24", "CBHour"},
        {&TFmain::CBMinute, "75", "CBMinute"},
    };
    for (const Case& c : cases) {
        gui::TComboBox& field = form.*c.field;
        ShowWith(Mode::Count);
        field.SetText(c.text);
        form.FocusControl(&field);  // the user clicks into the field

        // The focus ends on the field itself only after a refusal, so the expected focus also
        // tells which rows expect a box.
        const bool rejected = std::string(c.focus) == field.Name();
        EXPECT_EQ(ModeMarks(), kTiming) << c.text;
        EXPECT_EQ(FocusName(), c.focus) << c.text;
        EXPECT_EQ(dialogs.shown.size(), rejected ? 1u : 0u) << c.text;
        EXPECT_EQ(field.Text(), rejected ? "" : c.text);
    }
}

// Closing a list leads on to the next field of the same mode. CBMinute and CBUnit are the last of
// theirs and keep the focus.
TEST_F(ScheduleFieldsTest, ClosingAListMovesTheFocusOnOnlyWhileShowing) {
    struct Case {
        std::function<void()> closeUp;
        gui::TWinControl* from;
        const char* to;
        Mode mode;
    };
    const Case cases[] = {
        {[&] { form.DateTimePicker1.CloseUp(); }, &form.DateTimePicker1, "CBHour", Mode::Timing},
        {[&] { form.CBHour.CloseUp(); }, &form.CBHour, "CBMinute", Mode::Timing},
        {[&] { form.CBMinute.CloseUp(); }, &form.CBMinute, "CBMinute", Mode::Timing},
        {[&] { form.CBCount.CloseUp(); }, &form.CBCount, "CBUnit", Mode::Count},
        {[&] { form.CBUnit.CloseUp(); }, &form.CBUnit, "CBUnit", Mode::Count},
    };
    for (bool showing : {true, false}) {
        for (const Case& c : cases) {
            ShowWith(c.mode);
            form.FocusControl(c.from);
            // Hidden only after the field has the focus, so that closing the list is the one thing
            // that could move it.
            if (!showing) form.Hide();
            c.closeUp();
            EXPECT_EQ(FocusName(), showing ? c.to : c.from->Name()) << c.from->Name();
            EXPECT_EQ(ModeMarks(), c.mode == Mode::Timing ? kTiming : kCount);
        }
    }
    EXPECT_THAT(dialogs.shown, IsEmpty());

    ShowWith(Mode::Timing);  // leaving the hour this way runs its test
    form.FocusControl(&form.CBHour);
    form.CBHour.SetText("24");
    form.CBHour.CloseUp();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kInvalidTime);
    EXPECT_EQ(form.CBHour.Text(), "");
    // Closing the list would have led to CBMinute; the refused 24 brings the focus back.
    EXPECT_EQ(FocusName(), "CBHour");
}

// The timer runs on while a message box is open, so the task must be able to finish inside the
// field's range test, and that test must still complete afterwards.
TEST_F(ScheduleFieldsTest, TaskFallsDueWhileTheRangeMessageIsOpen) {
    ShowWith(Mode::Count);
    StartTaskDueIn(2);
    form.FocusControl(&form.CBCount);
    form.CBCount.SetText("-5");
    // Runs inside the open box and moves the clock 3 seconds, past the 2 after which the task is
    // due. The -5 in the count box does not move the running task.
    dialogs.whileOpen = [&](const auto&) { timers.Advance(3000); };
    form.FocusControl(&form.BStart);

    EXPECT_TRUE(Requested("Shutdown"));
    EXPECT_FALSE(form.TimerTime.Enabled());  // and it wound down meanwhile
    // The task's end adds no box of its own to the range message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kInvalidTime);
    // Once the box closes, the refusal goes on as usual: text cleared, focus back, mode unchanged.
    EXPECT_EQ(form.CBCount.Text(), "");
    EXPECT_EQ(FocusName(), "CBCount");
    EXPECT_EQ(ModeMarks(), kCount);
}

}  // namespace
}  // namespace dormivo
