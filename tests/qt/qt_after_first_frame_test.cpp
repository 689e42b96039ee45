// Work kept back for the first frame runs once the window is exposed (or at
// the loop's next turn when no window comes up), exactly once, in order,
// and not for a context that went meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "platform/gui/qt/after_first_frame.h"

namespace dormivo {
namespace {

TEST(AfterFirstFrameTest, JobsWaitForTheFirstExposureThenRunInOrderOnce) {
    gui::qt::AfterFirstFrame firstFrame;
    QObject context;
    std::string ran;
    firstFrame.Later(&context, [&] { ran += "a"; });
    firstFrame.Later(&context, [&] {
        ran += "b";
        // Asked for while the jobs run: at once.
        firstFrame.Later(&context, [&] { ran += "c"; });
    });
    auto gone = std::make_unique<QObject>();
    firstFrame.Later(gone.get(), [&] { ran += "x"; });
    gone.reset();

    QWidget window;
    window.resize(100, 80);
    window.show();
    firstFrame.WaitFor(window.windowHandle());
    EXPECT_TRUE(firstFrame.Waiting());
    EXPECT_EQ(ran, "");  // nothing before the loop has shown the frame

    // The exposure, not the longest wait: no time passes meanwhile.
    for (int turn = 0; turn < 100 && !firstFrame.Passed(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(firstFrame.Passed());
    EXPECT_EQ(ran, "abc");
    firstFrame.Later(&context, [&] { ran += "d"; });
    EXPECT_EQ(ran, "abcd");
    // Further exposures and releases run nothing again.
    window.hide();
    window.show();
    firstFrame.Release();
    QTest::qWait(50);
    EXPECT_EQ(ran, "abcd");
}

TEST(AfterFirstFrameTest, WithoutAWindowTheJobsRunAtTheNextTurnOfTheLoop) {
    gui::qt::AfterFirstFrame firstFrame;
    QObject context;
    int runs = 0;
    firstFrame.Later(&context, [&] { ++runs; });
    firstFrame.Release();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 5000));
}

TEST(AfterFirstFrameTest, AWindowNeverExposedHoldsTheJobsBackOnlySoLong) {
    gui::qt::AfterFirstFrame firstFrame;
    QObject context;
    int runs = 0;
    firstFrame.Later(&context, [&] { ++runs; });
    QWindow neverShown;
    firstFrame.WaitFor(&neverShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; },
                                gui::qt::AfterFirstFrame::kLongestWaitMs + 5000));
}

}  // namespace
}  // namespace dormivo
