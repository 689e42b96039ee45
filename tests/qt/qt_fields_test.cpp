// Real Qt input in the schedule fields: key presses, focus changes and a
// list closing turn into the fields' rules, each exactly once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"

namespace dormivo {
namespace {

constexpr const char* kInvalidTime = "请填写正确的时间!";

class QtFieldsTest : public test::QtMainWindowTest {
protected:
    void SetUp() override {
        QtMainWindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QComboBox* Combo(const char* name) {
        return window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // A click into a field, as the user gives it the focus.
    void ClickInto(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
        QApplication::processEvents();
    }
    bool HasFocus(QWidget* widget) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == widget || widget->isAncestorOf(focus));
    }
};

TEST_F(QtFieldsTest, EnteringACountFieldSwitchesTheModeEverywhere) {
    ASSERT_TRUE(form.Rtiming.Checked());
    ClickInto(Combo("CBCount"));
    EXPECT_TRUE(form.Rtimecount.Checked());
    EXPECT_TRUE(form.Ntimecount.Checked());
    EXPECT_TRUE(form.NNtimecount.Checked());
    EXPECT_TRUE(HasFocus(Combo("CBCount")));
}

TEST_F(QtFieldsTest, EnteringTheHourFromCountModeMovesOnToTheDate) {
    form.Rtimecount.SetChecked(true);
    ClickInto(Combo("CBHour"));
    EXPECT_TRUE(form.Rtiming.Checked());
    EXPECT_TRUE(HasFocus(window->findChild<QDateEdit*>("DateTimePicker1")));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(QtFieldsTest, AnHourOutOfRangeIsRefusedOnceAndKeepsTheFocus) {
    ClickInto(Combo("CBHour"));
    ASSERT_EQ(form.ActiveControl(), &form.CBHour);
    QTest::keyClick(Combo("CBHour"), Qt::Key_End);
    QTest::keyClicks(Combo("CBHour"), "4");  // "0" and "4" typed: the hour reads 04
    EXPECT_EQ(form.CBHour.Text(), "04");
    form.CBHour.UserChangedText("24");
    ClickInto(Combo("CBMinute"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kInvalidTime);
    EXPECT_EQ(form.CBHour.Text(), "");
    EXPECT_EQ(Combo("CBHour")->lineEdit()->text(), QString());
    EXPECT_TRUE(HasFocus(Combo("CBHour")));
    EXPECT_EQ(form.ActiveControl(), &form.CBHour);
}

TEST_F(QtFieldsTest, ClosingTheHourListMovesTheFocusToTheMinute) {
    ClickInto(Combo("CBHour"));
    // The list opened and closed as the box does it (under X11 the
    // end-to-end run picks from the real list).
    Combo("CBHour")->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Combo("CBHour")->view()->isVisible(); }, 1000));
    Combo("CBHour")->hidePopup();
    // The window's own focus widget: offscreen, the popup's window may stay
    // the active one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == Combo("CBMinute"); }, 1000));
    EXPECT_EQ(form.ActiveControl(), &form.CBMinute);
    EXPECT_TRUE(dialogs.shown.empty());
    // The program moved the focus in: the text is selected, typing replaces it.
    EXPECT_EQ(Combo("CBMinute")->lineEdit()->selectedText(), Combo("CBMinute")->lineEdit()->text());
}

TEST_F(QtFieldsTest, HidingAndShowingTheWindowClosesUpNoList) {
    // Qt tells every box to hide its list when the window is shown or
    // hidden; a list that was never open must not report a close-up, or the
    // focus chain would move the focus and switch the mode.
    ASSERT_TRUE(form.Rtiming.Checked());
    gui::TWinControl* focused = form.ActiveControl();
    form.Hide();
    form.Show();
    QApplication::processEvents();
    for (const char* name : {"CBHour", "CBMinute", "CBCount", "CBUnit"}) Combo(name)->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(form.Rtiming.Checked());
    EXPECT_FALSE(form.Rtimecount.Checked());
    EXPECT_EQ(form.ActiveControl(), focused);
}

TEST_F(QtFieldsTest, TabbingFromTheTimingRadioIntoTheUnitSelectsTimeCount) {
    auto* timing = window->findChild<QWidget*>("Rtiming");
    timing->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(form.ActiveControl(), &form.Rtiming);
    QTest::keyClick(timing, Qt::Key_Tab);  // the unchecked count radio is passed over
    EXPECT_TRUE(form.Rtimecount.Checked());
    EXPECT_TRUE(form.NNtimecount.Checked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasFocus(Combo("CBCount")); }, 1000));
    EXPECT_EQ(form.ActiveControl(), &form.CBCount);
}

TEST_F(QtFieldsTest, ContextMenuRequestOpensNoMenu) {
    QLineEdit* edit = Combo("CBHour")->lineEdit();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 3),
                              edit->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(edit, &request);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace dormivo
