// The About dialog on Qt: shown modally, the focus starts on its Close
// button and Escape closes it; Escape in the main window, which has no
// Cancel button, closes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>

#include "about/about_dialog.h"
#include "main_window_fixture.h"

namespace dormivo {
namespace {

class QtAboutDialogTest : public test::QtMainWindowTest {
protected:
    void SetUp() override {
        QtMainWindowTest::SetUp();
        platform.Attach(about);
    }
    void TearDown() override {
        platform.Detach(about);
        QtMainWindowTest::TearDown();
    }
    TFAbout about{app};
};

TEST_F(QtAboutDialogTest, TheFocusStartsOnCloseAndEscapeClosesTheDialog) {
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(form.Visible());

    QWidget* aboutWindow = &platform.PeerOf(about)->Window();
    std::string focused;
    bool closedByEscape = false;
    QTimer::singleShot(0, [&] {
        QWidget* focus = aboutWindow->focusWidget();
        focused = focus ? focus->objectName().toStdString() : "";
        QTest::keyClick(focus ? focus : aboutWindow, Qt::Key_Escape);
        closedByEscape = !about.Visible();
        if (!closedByEscape) about.Close();  // the loop must end either way
    });
    about.ShowModal();

    EXPECT_EQ(focused, "BtnClose");
    EXPECT_EQ(about.ActiveControl(), &about.BtnClose);
    EXPECT_TRUE(closedByEscape);
    EXPECT_FALSE(aboutWindow->isVisible());
}

}  // namespace
}  // namespace dormivo
