/*
 * Checks that an exception leaving an event handler becomes one error box and goes no further.
 * Dispatch is the boundary: handlers run through it, and the fake dialogs record the text, caption
 * and flags of each box for comparison. The cases cover nested handlers, events that arrive while
 * a box is open, exceptions of foreign types, the wording of the message and the end of the run.
 */
#include "platform/gui/application.h"

#include <gtest/gtest.h>

#include "platform/gui/forms.h"
#include "platform/gui/std_ctrls.h"
#include "platform/rtl/exceptions.h"
#include "support/fake_dialogs.h"

namespace dormivo::gui {
namespace {

// The last character decides, by its place relative to '.' (0x2E). '!' (0x21), ')' (0x29) and '-'
// (0x2D) come before it and get no stop; '/' (0x2F), digits, letters and non-ASCII characters come
// after it and do. The stop itself is not doubled, and an empty message stays empty.
TEST(ErrorReportText, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"Code 5", "Code 5."},
        {"完成", "完成."},
        {"Done!", "Done!"},
        {"Done.", "Done."},
        {"(a)", "(a)"},  // ')' sorts before '.'
        {"a-", "a-"},
        {"a/", "a/."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TApplication::ErrorReportText(c.message), c.shown);
}

class ApplicationTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    TApplication app{dialogs};
    // The title becomes the caption of the error box, which the next test compares.
    void SetUp() override { app.SetTitle("Dormivo2009"); }
};

TEST_F(ApplicationTest, EscapedErrorIsReportedAndGoesNoFurther) {
    bool laterStepRan = false;
    // The throw ends the handler at once, so the flag after it must stay false, while Dispatch
    // itself returns normally.
    EXPECT_NO_THROW(app.Dispatch([&] {
        throw EConvertError("'24' is not a valid integer value");
        laterStepRan = true;
    }));
    EXPECT_FALSE(laterStepRan);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "'24' is not a valid integer value.");
    EXPECT_EQ(dialogs.shown[0].caption, "Dormivo2009");
    EXPECT_EQ(dialogs.shown[0].flags, MB_OK | MB_ICONERROR);
}

TEST_F(ApplicationTest, NestedHandlerErrorEndsTheOuterHandlerToo) {
    TForm form(app, "F");
    TRadioButton radio(form, "R", &form);
    // SetChecked calls this handler directly, without a Dispatch of its own, so the exception
    // passes through SetChecked and ends the outer handler too. Only the outer Dispatch catches
    // it, hence a single box.
    radio.OnClick = [](TObject*) { throw Exception("inner"); };
    bool outerContinued = false;
    app.Dispatch([&] {
        radio.SetChecked(true);  // runs OnClick from inside this handler
        outerContinued = true;
    });
    EXPECT_FALSE(outerContinued);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "inner.");
}

TEST_F(ApplicationTest, EventsDuringAModalBoxReportTheirOwnErrors) {
    bool afterBox = false;
    // Here the inner event has its own Dispatch, which catches the error. ShowMessage therefore
    // returns normally and the outer handler goes on to set afterBox. The message box is recorded
    // first, the error box second.
    dialogs.whileOpen = [&](const test::FakeDialogs::Box&) {
        app.Dispatch([] { throw Exception("tick failed"); });
    };
    app.Dispatch([&] {
        app.ShowMessage("hello");
        afterBox = true;
    });
    EXPECT_TRUE(afterBox);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "hello");
    EXPECT_EQ(dialogs.shown[0].flags, MB_OK);
    EXPECT_EQ(dialogs.shown[1].text, "tick failed.");
}

// A standard exception is shown by its what() text, with the same full stop rule. A thrown int
// carries no message, so a fixed text takes its place.
TEST_F(ApplicationTest, StandardAndUnknownExceptionsAreReportedToo) {
    app.Dispatch([] { throw std::runtime_error("out of range"); });
    app.Dispatch([] { throw 42; });
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "out of range.");
    EXPECT_EQ(dialogs.shown[1].text, "Unknown exception.");
}

// Terminate does two things: it sets the flag that Terminated() returns and calls OnTerminate,
// here once.
TEST_F(ApplicationTest, TerminateMarksTheRunAndAsksThePlatformToEndIt) {
    int asked = 0;
    app.OnTerminate = [&] { ++asked; };
    app.Terminate();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace dormivo::gui
