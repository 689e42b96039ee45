// The rule both peers follow for a top-level window on its monitor: the
// layout's scale that fits the work area with the window's frame, and the
// place inside the work area.
#include "platform/gui/work_area_fit.h"

#include <gtest/gtest.h>

namespace dormivo::gui {
namespace {

// The main window's 96-dpi client area.
constexpr int kClientWidth = 268, kClientHeight = 388;

TEST(WorkAreaFit, TheLayoutIsScaledDownOnlyAsFarAsTheWorkAreaNeeds) {
    struct Case {
        const char* what;
        int frameWidth, frameHeight;
        TScreenRect work;
        int monitorDpi, expected;
    } cases[] = {
        {"fits at the monitor's dpi", 16, 60, {0, 0, 1920, 1040}, 144, 144},
        // 200 % on 1024 x 768 under a 36-pixel taskbar: 732 - 100 rows left,
        // 388 * 156 / 96 = 630.5, rounded 631, fits; 157 would need 635.
        {"192 dpi above a taskbar", 16, 100, {0, 0, 1024, 732}, 192, 156},
        {"the width decides", 400, 0, {0, 0, 800, 2000}, 192, 143},
        {"a second monitor's work area", 16, 100, {1024, 0, 2048, 732}, 192, 156},
        {"not even the 96-dpi size fits: left to the user", 16, 100, {0, 0, 640, 400}, 192, 96},
        {"a frame as big as the work area", 16, 800, {0, 0, 1024, 768}, 192, 96},
    };
    for (const Case& c : cases) {
        const int dpi = FittingDpi(kClientWidth, kClientHeight, c.frameWidth, c.frameHeight, c.work,
                                   c.monitorDpi);
        EXPECT_EQ(dpi, c.expected) << c.what;
        if (dpi > kDesignDpi) {
            EXPECT_LE(ScaleToDpi(kClientWidth, dpi) + c.frameWidth, c.work.Width()) << c.what;
            EXPECT_LE(ScaleToDpi(kClientHeight, dpi) + c.frameHeight, c.work.Height()) << c.what;
        }
    }
}

TEST(WorkAreaFit, TheFittingDpiIsTheLargestWhoseRoundedLengthFits) {
    // Every room from the 96-dpi length to twice it: the answer fits, one
    // more does not.
    for (int room = kClientHeight; room <= 2 * kClientHeight; ++room) {
        const int dpi = FittingDpi(kClientWidth, kClientHeight, 0, 0, {0, 0, 4000, room}, 500);
        EXPECT_LE(ScaleToDpi(kClientHeight, dpi), room) << room;
        EXPECT_GT(ScaleToDpi(kClientHeight, dpi + 1), room) << room;
    }
}

TEST(WorkAreaFit, ABarDockedAtAnEdgeIsTakenOffTheWorkArea) {
    const TScreenRect screen{0, 0, 1024, 768};
    struct Case {
        const char* what;
        TScreenRect work, bar, expected;
    } cases[] = {
        {"a taskbar at the bottom", screen, {0, 732, 1024, 768}, {0, 0, 1024, 732}},
        {"a short bar in the bottom right corner",
         screen,
         {900, 732, 1024, 768},
         {0, 0, 1024, 732}},
        {"a panel at the top", screen, {0, 0, 1024, 30}, {0, 30, 1024, 768}},
        {"a dock at the left", screen, {0, 0, 48, 768}, {48, 0, 1024, 768}},
        {"a dock at the right", screen, {976, 0, 1024, 768}, {0, 0, 976, 768}},
        {"already taken off", {0, 0, 1024, 732}, {0, 732, 1024, 768}, {0, 0, 1024, 732}},
        {"on another monitor", screen, {1024, 732, 2048, 768}, screen},
        {"hidden (empty)", screen, {0, 768, 1024, 768}, screen},
    };
    for (const Case& c : cases) EXPECT_EQ(LessDockedBar(c.work, c.bar), c.expected) << c.what;
}

TEST(WorkAreaFit, AnEmptyLayoutKeepsTheMonitorsDpi) {
    EXPECT_EQ(FittingDpi(0, kClientHeight, 0, 0, {0, 0, 10, 10}, 144), 144);
}

TEST(WorkAreaFit, ScaledEdgesRoundAsTheSystemDoes) {
    EXPECT_EQ(ScaleToDpi(268, 144), 402);
    EXPECT_EQ(ScaleToDpi(3, 144), 5);    // 4.5, away from zero
    EXPECT_EQ(ScaleToDpi(-3, 144), -5);  // the same below zero
    // Two controls that touch at 96 dpi still touch when their edges scale.
    const TScreenRect first = ScaledBounds({10, 7, 33, 21}, 120);
    const TScreenRect second = ScaledBounds({43, 7, 33, 21}, 120);
    EXPECT_EQ(first.Right, second.Left);
    EXPECT_EQ(first, (TScreenRect{13, 9, 54, 35}));
}

TEST(WorkAreaFit, AWindowIsCentredInTheWorkAreaWithItsCaptionInside) {
    const TScreenRect work{0, 24, 1024, 768};
    EXPECT_EQ(CentredIn(400, 300, work), (TScreenRect{312, 246, 712, 546}));
    // Bigger than the work area: the top-left corner stays inside.
    EXPECT_EQ(CentredIn(1100, 800, work), (TScreenRect{0, 24, 1100, 824}));
}

TEST(WorkAreaFit, AWindowIsMovedTheLeastDistanceIntoTheWorkArea) {
    const TScreenRect work{0, 0, 1024, 732};
    struct Case {
        const char* what;
        TScreenRect window, expected;
    } cases[] = {
        {"inside stays", {100, 100, 500, 600}, {100, 100, 500, 600}},
        {"below the bottom", {300, 400, 700, 800}, {300, 332, 700, 732}},
        {"off the left and the top", {-50, -24, 350, 476}, {0, 0, 400, 500}},
        {"off the right", {900, 10, 1300, 510}, {624, 10, 1024, 510}},
        {"bigger: the top-left inside", {-5, 40, 1100, 800}, {0, 0, 1105, 760}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptInside(c.window, work), c.expected) << c.what;
}

}  // namespace
}  // namespace dormivo::gui
