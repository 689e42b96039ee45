// A form shown modally on Qt: the loop keeps the program's events running
// while the form is up, blocks the main window, and returns once the form is
// hidden, leaving it hidden and no longer modal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <stdexcept>

#include "main_window_fixture.h"

namespace dormivo {
namespace {

class QtModalLoopTest : public test::QtMainWindowTest {
protected:
    void SetUp() override {
        QtMainWindowTest::SetUp();
        dialog.SetClientSize(120, 80);
        platform.Attach(dialog);
    }
    void TearDown() override {
        platform.Detach(dialog);
        QtMainWindowTest::TearDown();
    }
    gui::TForm dialog{app, "Dialog"};
};

TEST_F(QtModalLoopTest, RunsUntilTheFormIsHiddenAndBlocksTheMainWindow) {
    QWidget* dialogWindow = &platform.PeerOf(dialog)->Window();
    bool wasModal = false;
    bool mainBlocked = false;
    int ticks = 0;
    // Events of the program keep coming while the form is up: two rounds of
    // them, then the close box.
    QTimer::singleShot(0, [&] {
        ++ticks;
        wasModal = dialog.Modal() && dialogWindow->isVisible();
        mainBlocked = QApplication::activeModalWidget() == dialogWindow;
        QTimer::singleShot(0, [&] {
            ++ticks;
            dialog.Close();
        });
    });
    dialog.ShowModal();

    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(mainBlocked);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Modal());
    EXPECT_FALSE(dialogWindow->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtModalLoopTest, AnErrorInsideTheLoopIsReportedThereAndTheLoopGoesOn) {
    QTimer::singleShot(0, [&] {
        app.Dispatch([] { throw std::runtime_error("Broken"); });
        // Still open: the report did not end the loop.
        EXPECT_TRUE(dialog.Visible());
        dialog.Close();
    });
    dialog.ShowModal();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Broken.");
    EXPECT_FALSE(dialog.Visible());
}

}  // namespace
}  // namespace dormivo
