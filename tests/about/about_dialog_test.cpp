// The About dialog: its elements and their order, the name's own font,
// Escape closing it, the modal showing from either menu while the rest of the program goes on, and
// "already showing" doing nothing.
#include "about/about_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "about/program_version.h"
#include "platform/rtl/exceptions.h"
#include "shell/main_window_fixture.h"
#include "support/fake_peer.h"

namespace dormivo {
namespace {

// Adds the dialog to the main window's fixture. The dialog has to be declared before its peer,
// which is built from a reference to it.
class AboutDialogTest : public test::MainWindowTest {
protected:
    TFAbout FAbout{app};
    test::FakePeer aboutPeer{FAbout};

    // The main window reaches the dialog through this pointer; the menu items clicked below depend
    // on it.
    AboutDialogTest() { form.FAbout = &FAbout; }
};

TEST_F(AboutDialogTest, IconAndNameOnTopThenTheLineThenCloseAtTheBottomRight) {
    EXPECT_EQ(FAbout.Name(), "FAbout");
    EXPECT_EQ(FAbout.Caption(), "关于");
    EXPECT_EQ(FAbout.BorderStyle(), gui::TFormBorderStyle::bsDialog);
    EXPECT_FALSE(FAbout.MinMaxButtons());
    EXPECT_FALSE(FAbout.Visible());
    EXPECT_TRUE(FAbout.Image1.ShowsApplicationIcon());
    EXPECT_EQ(FAbout.LName.Caption(), "Dormivo 2009");
    EXPECT_EQ(FAbout.LVersion.Caption(), "版本 " + std::string(ProgramVersion()));
    EXPECT_EQ(FAbout.BtnClose.Caption(), "关闭");

    // The layout is checked by how the edges lie to each other, not by fixed pixels, so sizes may
    // change as long as the order holds. Left + Width is a right edge, Top + Height a bottom edge.
    const gui::TBounds icon = FAbout.Image1.Bounds(), name = FAbout.LName.Bounds(),
                       line = FAbout.Bevel1.Bounds(), close = FAbout.BtnClose.Bounds();
    EXPECT_LT(icon.Left + icon.Width, name.Left);  // the name right of the icon
    const gui::TBounds version = FAbout.LVersion.Bounds();
    EXPECT_EQ(version.Left, name.Left);  // under the name
    EXPECT_LE(name.Top + name.Height, version.Top);
    EXPECT_LT(version.Top + version.Height, line.Top);
    EXPECT_LT(name.Top + name.Height, line.Top);
    EXPECT_LT(icon.Top + icon.Height, line.Top);
    EXPECT_LE(line.Left, 0);  // the line spans the dialog
    // The right end may fall up to 3 short of the client width: with a width of 300 it must reach
    // at least 297.
    EXPECT_GE(line.Left + line.Width, FAbout.ClientWidth() - 3);
    EXPECT_LT(line.Top + line.Height, close.Top);
    EXPECT_LE(close.Top + close.Height, FAbout.ClientHeight());
    // The button's left edge is past the middle, so the whole button lies in the right half.
    EXPECT_GT(close.Left, FAbout.ClientWidth() / 2);
    EXPECT_LE(close.Left + close.Width, FAbout.ClientWidth());
}

// CancelKey returns whether a button took the key. With Close disabled it reports false and the
// dialog stays; once enabled, the same key closes it.
TEST_F(AboutDialogTest, EscapeClicksCloseOnlyWhileItCanBeClicked) {
    FAbout.Show();
    FAbout.BtnClose.SetEnabled(false);
    EXPECT_FALSE(FAbout.CancelKey());
    EXPECT_TRUE(FAbout.Visible());
    FAbout.BtnClose.SetEnabled(true);
    EXPECT_TRUE(FAbout.CancelKey());
    EXPECT_FALSE(FAbout.Visible());
    EXPECT_FALSE(form.CancelKey());  // the main window has no Cancel button
}

// LName has ParentFont off, which cuts it loose from the dialog's font. The dialog then gets a
// font without bold: the name must stay bold, while the Close button, which has no font of its own
// here, must show the new one.
TEST_F(AboutDialogTest, TheNameKeepsItsBoldFontWhenTheDialogsFontChanges) {
    EXPECT_FALSE(FAbout.LName.ParentFont());
    EXPECT_EQ(FAbout.LName.Font(), (gui::TFont{"Tahoma", -13, true, gui::clBlack}));
    FAbout.SetFont(gui::TFont{"Tahoma", -12});
    EXPECT_TRUE(FAbout.LName.ShownFont().Bold);
    EXPECT_EQ(FAbout.BtnClose.ShownFont(), FAbout.Font());
}

TEST_F(AboutDialogTest, ShowsModallyWhileTheTickTheTrayMenuAndHelpGoOnUntilClosed) {
    StartTaskDueIn(3);
    bool shownModally = false;
    int loopsWhileOpen = 0;
    // Stands in for what happens while the modal loop runs. It is set before the click because
    // NAbout.Click() returns only after the dialog has been closed, so these steps can only run
    // from inside that call.
    aboutPeer.whileModal = [&] {
        shownModally = FAbout.Visible() && FAbout.Modal();
        form.NNAbout.Click();  // already showing: nothing
        loopsWhileOpen = aboutPeer.modalLoops;
        form.NNHelp.Click();
        // Timers go on under the modal dialog: the task started above must come due and request
        // the shutdown before the limit of 5000 is used up.
        timers.AdvanceUntil([&] { return Requested("Shutdown"); }, 5000);
        FAbout.BtnClose.Click();
        EXPECT_FALSE(FAbout.Visible());
    };

    form.NAbout.Click();

    EXPECT_TRUE(shownModally);
    EXPECT_EQ(loopsWhileOpen, 1);
    EXPECT_EQ(aboutPeer.modalLoops, 1);
    // The one recorded box is the help box; neither the second About click nor the shutdown added
    // another.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].ownerless);
    EXPECT_TRUE(Requested("Shutdown"));
    EXPECT_FALSE(FAbout.Visible());
    EXPECT_FALSE(FAbout.Modal());
}

// Opening the dialog with Show, not modally, makes the effect of a click visible: a modal loop
// would raise the count from 0 or turn Modal on.
TEST_F(AboutDialogTest, EitherItemDoesNothingWhileTheDialogIsShowing) {
    FAbout.Show();
    for (gui::TMenuItem* item : {&form.NAbout, &form.NNAbout}) item->Click();
    EXPECT_EQ(aboutPeer.modalLoops, 0);
    EXPECT_TRUE(FAbout.Visible());
    EXPECT_FALSE(FAbout.Modal());

    // Once closed, the same item opens it again, so the block depends on the dialog showing now,
    // not on its having been shown before.
    FAbout.Close();
    form.NNAbout.Click();
    EXPECT_EQ(aboutPeer.modalLoops, 1);
}

TEST_F(AboutDialogTest, AnErrorInAnEventWhileOpenIsReportedThereAndTheDialogStaysOpen) {
    bool stillOpen = false;
    aboutPeer.whileModal = [&] {
        // The inner Dispatch catches the error, so it does not unwind through the modal loop and
        // close the dialog. Visibility is read before the Close click to prove that.
        app.Dispatch([] { throw EConvertError("'x' is not a valid integer value"); });
        stillOpen = FAbout.Visible();
        FAbout.BtnClose.Click();
    };

    form.NNAbout.Click();

    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK | gui::MB_ICONERROR);
    EXPECT_FALSE(FAbout.Visible());
}

}  // namespace
}  // namespace dormivo
