// The Qt peers show the model and turn real Qt input into the model's events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/gui/peer_factory.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;

// Flattens a menu to strings so that one comparison checks order, separators, visibility and check
// marks together. Hidden actions are listed with a suffix, not skipped, so a position in the
// result equals the index in actions().
QStringList Titles(const QList<QAction*>& actions) {
    QStringList titles;
    for (const QAction* action : actions)
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                      (action->isVisible() ? "" : " (hidden)") +
                      (action->isChecked() ? " (checked)" : "");
    return titles;
}

class QtPeersTest : public test::QtMainWindowTest {
protected:
    // The name must be that of an editable combo box: lineEdit() is null for any other, and the
    // result of Find is used unchecked.
    QLineEdit* Edit(const char* name) { return Find<QComboBox>(name)->lineEdit(); }
};

TEST_F(QtPeersTest, WindowShowsTheModelsLookAndMenus) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dormivo 2009"));
    EXPECT_EQ(window->centralWidget()->size(), QSize(268, 436));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Titles(window->menuBar()->actions()),
              QStringList({"选项", "一键关机", "Language (hidden)", "帮助"}));
    // Index 1 counts every action of the bar, hidden ones too; it is the second title in the list
    // just compared.
    QMenu* oneKey = window->menuBar()->actions().at(1)->menu();
    EXPECT_EQ(Titles(oneKey->actions()),
              QStringList({"关机", "重启", "注销", "休眠", "锁定/切换用户", "关闭显示器", "睡眠",
                           "-", "操作提示 (checked)"}));
    EXPECT_EQ(Find<QPushButton>("BStart")->text(), QStringLiteral("开始(&S)"));
    EXPECT_EQ(Find<QComboBox>("CBUnit")->count(), 7);
    EXPECT_EQ(Find<QRadioButton>("RShutdown")->isChecked(), true);
    EXPECT_EQ(Find<QComboBox>("CBHour")->geometry(), QRect(80, 70, 52, 21));
}

TEST_F(QtPeersTest, ACheckBoxTogglesTheModelAndShowsChangesByCode) {
    QCheckBox* daily = Find<QCheckBox>("CKDaily");
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->text(), QStringLiteral("每天"));
    EXPECT_FALSE(daily->isChecked());
    int clicks = 0;
    // The handler holds a reference to the local counter, so it must not run once this test body
    // has returned.
    form.CKDaily.OnClick = [&](gui::TObject*) { ++clicks; };
    daily->click();
    EXPECT_TRUE(form.CKDaily.Checked());
    EXPECT_TRUE(daily->isChecked());
    // Exactly one: the model's new state is shown in the widget again, and that must not count as
    // a second click.
    EXPECT_EQ(clicks, 1);
    form.CKDaily.SetChecked(false);  // by code: shown, no handler
    EXPECT_FALSE(daily->isChecked());
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtPeersTest, TypedCharactersPassTheFieldsFilter) {
    // Start from an empty field, so that what is read below can only come from the keys.
    form.CBHour.SetText("");
    QLineEdit* hour = Edit("CBHour");
    Find<QComboBox>("CBHour")->setFocus();
    QTest::keyClicks(Find<QComboBox>("CBHour"), "a-7 x");
    QTest::keyClick(Find<QComboBox>("CBHour"), Qt::Key_Backspace);
    // Read after all five characters and the Backspace; the widget and the model must agree on
    // what is left.
    EXPECT_EQ(hour->text(), QStringLiteral("7"));
    EXPECT_EQ(form.CBHour.Text(), "7");

    // This field takes neither the digit nor the letter, so its text stays empty on both sides.
    QTest::keyClicks(Find<QComboBox>("CBUnit"), "5x");
    EXPECT_EQ(form.CBUnit.Text(), "");
    EXPECT_EQ(Edit("CBUnit")->text(), QString());
}

TEST_F(QtPeersTest, PickingAnItemReachesTheModel) {
    QComboBox* unit = Find<QComboBox>("CBUnit");
    unit->setCurrentIndex(2);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to stand for the pick.
    emit unit->activated(2);
    EXPECT_EQ(form.CBUnit.ItemIndex(), 2);
    EXPECT_EQ(form.CBUnit.Text(), "秒");
    // An index of -1 means no item, and the text shown must go with it.
    form.CBUnit.SetItemIndex(-1);
    EXPECT_EQ(unit->lineEdit()->text(), QString());
}

TEST_F(QtPeersTest, RadioClicksFollowTheModelsRule) {
    QRadioButton* lock = Find<QRadioButton>("RLock");
    QRadioButton* shutdown = Find<QRadioButton>("RShutdown");
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(form.RLock.Checked());
    EXPECT_TRUE(lock->isChecked());
    // RShutdown is the radio checked at the start, so this shows that checking one clears the
    // other.
    EXPECT_FALSE(shutdown->isChecked());
    QTest::mouseClick(lock, Qt::LeftButton);  // a checked radio stays checked
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(form.RLock.Checked());
}

TEST_F(QtPeersTest, ErrorInAHandlerReachesTheErrorReport) {
    form.Rtimecount.SetChecked(true);
    // 99999999999 is above 2147483647, the largest 32-bit integer, so reading the count fails when
    // the button's handler runs.
    form.CBCount.SetText("99999999999");
    form.CBUnit.SetItemIndex(0);
    QTest::mouseClick(Find<QPushButton>("BStart"), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "'99999999999' is not a valid integer value.");
    // The caption has no space before the year, unlike the window's title.
    EXPECT_EQ(dialogs.shown[0].caption, "Dormivo2009");
    EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK | gui::MB_ICONERROR);
    // The failure must leave the task unstarted, not just reported.
    EXPECT_FALSE(form.TimerTime.Enabled());
}

TEST_F(QtPeersTest, MinimizingHidesAndTheWindowIsNeverLost) {
    ASSERT_TRUE(window->isVisible());
    window->setWindowState(Qt::WindowMinimized);  // the title bar's minimize
    EXPECT_FALSE(form.Showing());
    // Offscreen there is no tray to come back through: minimized, not hidden.
    EXPECT_EQ(gui::qt::QtPlatform::TrayAvailable(), false);
    // Qt counts a minimized window as visible, so both states are checked: visible alone would not
    // show that it was minimized.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());

    // The click is made on the model's icon, since no real tray exists here to send one.
    form.TrayIcon1.Click();
    EXPECT_TRUE(form.Showing());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(app.Terminated());
}

TEST_F(QtPeersTest, TimerTicksAndStatusBarFollowTheTask) {
    form.Rtimecount.SetChecked(true);
    form.CBCount.SetText("10");
    form.CBUnit.SetItemIndex(0);
    QTest::mouseClick(Find<QPushButton>("BStart"), Qt::LeftButton);
    auto* status = window->findChild<gui::qt::StatusTextFrame*>("TntStatusBar1");
    ASSERT_NE(status, nullptr);
    // Ten minutes less the first moments leave, say, 599 seconds, which is 9 whole minutes. Only
    // the start of the text is compared because the seconds depend on when it is read. The wait
    // runs the event loop, without which no timer could tick.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return status->text().startsWith("还有: 0 天 - 9 分"); }, 5000))
        << status->text().toStdString();
    QTest::mouseClick(Find<QPushButton>("BStop"), Qt::LeftButton);
    // Read with no wait: stopping must put the idle text back at once.
    EXPECT_EQ(status->text().toStdString(), IdleBanner);
}

TEST_F(QtPeersTest, MenuClicksReachTheirHandlers) {
    QMenu* options = window->menuBar()->actions().at(0)->menu();
    QAction* exitAction = options->actions().last();
    ASSERT_EQ(exitAction->text(), QStringLiteral("退出"));
    // For an enabled action, trigger() emits the same signal as a user's click, so the menu need
    // not be opened.
    exitAction->trigger();
    EXPECT_TRUE(app.Terminated());
}

TEST_F(QtPeersTest, AnItemMadeARadioItemLaterDrawsItsMarkAsADot) {
    gui::TMenuItem& tips = form.NShowHint;
    QAction* action = window->menuBar()->actions().at(1)->menu()->actions().last();
    ASSERT_EQ(action->text(), QStringLiteral("操作提示"));
    // Qt styles draw a checkable action in an exclusive group with a radio mark and one without a
    // group with a tick, so the group is what tells the two apart here.
    EXPECT_EQ(action->actionGroup(), nullptr);
    tips.SetRadioItem(true);
    ASSERT_NE(action->actionGroup(), nullptr);
    EXPECT_TRUE(action->isChecked());
    tips.SetRadioItem(false);
    EXPECT_EQ(action->actionGroup(), nullptr);
    // The item was checked before either switch, and changing the kind of mark must not change
    // that state.
    EXPECT_TRUE(action->isChecked());
}

// A control of a kind no peer shows.
class TGauge : public gui::TWinControl {
public:
    using TWinControl::TWinControl;
};

TEST(QtPeerFactory, AFormWithAControlOfAnUnknownKindIsRefusedAndKeepsNoPeer) {
    test::FakeDialogs dialogs;
    // Each object refers to ones declared above it, and locals are destroyed in reverse, so this
    // order must be kept.
    gui::TApplication app{dialogs};
    gui::qt::QtPlatform platform;
    gui::TForm form{app, "Form"};
    gui::TButton button{form, "Button1", &form};
    // The button is declared before the gauge, so the checks below also cover a control that could
    // have been given a peer before the gauge was refused.
    TGauge gauge{form, "Gauge1", &form};
    EXPECT_THROW(platform.Attach(form), gui::EComponentError);
    EXPECT_EQ(platform.PeerOf(form), nullptr);
    EXPECT_EQ(form.Peer(), nullptr);
    EXPECT_EQ(button.Peer(), nullptr);
}

}  // namespace
}  // namespace dormivo
