// The date picker's day numbers and the Qt date edit's calendar dates: a
// day set by code shows as its date, a date picked in the edit reaches the
// model as its day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>

#include "main_window_fixture.h"

namespace dormivo {
namespace {

using QtDatePickerTest = test::QtMainWindowTest;

TEST_F(QtDatePickerTest, DaysShowAsTheirCalendarDatesAndPickedDatesComeBackAsDays) {
    const struct {
        double day;
        QDate date;
    } cases[] = {
        // 1752-09-14 is the earliest date the edit takes.
        {0, QDate(1899, 12, 30)},     {61, QDate(1900, 3, 1)},      {36585, QDate(2000, 2, 29)},
        {46371, QDate(2026, 12, 15)}, {-53797, QDate(1752, 9, 14)}, {2958465, QDate(9999, 12, 31)},
    };
    auto* edit = window->findChild<QDateEdit*>("DateTimePicker1");
    ASSERT_NE(edit, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // The time of day is not shown; before day 0 it counts the other way.
        form.DateTimePicker1.SetDate(c.day + (c.day < 0 ? -0.75 : 0.75));
        EXPECT_EQ(edit->date(), c.date);

        form.DateTimePicker1.SetDate(1);
        edit->setDate(c.date);
        EXPECT_EQ(form.DateTimePicker1.Date(), c.day);
    }
}

TEST_F(QtDatePickerTest, TheCalendarOpenedByAClickClosesUpOnceWhenItHides) {
    auto* edit = Find<QDateEdit>("DateTimePicker1");
    ASSERT_NE(edit, nullptr);
    int closeUps = 0;
    form.DateTimePicker1.OnCloseUp = [&](gui::TObject*) { ++closeUps; };
    // A click on the arrow at the edit's right end opens the calendar.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QWidget* calendar = edit->calendarWidget()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }, 1000));
    EXPECT_EQ(closeUps, 0);
    calendar->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closeUps == 1; }, 1000));
    // A hide of the main window hides no open calendar: no second close-up.
    form.Hide();
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(closeUps, 1);
}

}  // namespace
}  // namespace dormivo
