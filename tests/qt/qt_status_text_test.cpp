// The status bar's text repaints only where a new text differs from the
// old one; what it leaves out must look the same in both, or stale figures
// would stay on screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "platform/gui/qt/status_text_frame.h"

namespace dormivo {
namespace {

using gui::qt::StatusTextFrame;

QImage Rendered(StatusTextFrame& frame) {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    frame.render(&image);
    return image;
}

// The pixels that differ between two renderings lie inside `inside`.
::testing::AssertionResult DiffersOnlyInside(const QImage& a, const QImage& b, QRect inside) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !inside.contains(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") changed outside (" << inside.left()
                       << ", " << inside.top() << ") - (" << inside.right() << ", "
                       << inside.bottom() << ")";
    return ::testing::AssertionSuccess();
}

struct Change {
    const char* name;
    QString before;
    QString after;
    bool narrow;  // the repaint must cover less than half the line
    friend void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }
};

class StatusTextChangeTest : public ::testing::TestWithParam<Change> {
protected:
    StatusTextFrame frame{nullptr};
    void SetUp() override {
        frame.resize(420, 22);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
};

TEST_P(StatusTextChangeTest, RepaintsEveryPixelThatChanges) {
    const Change& change = GetParam();
    frame.setText(change.before);
    const QImage before = Rendered(frame);
    frame.setText(change.after);
    const QImage after = Rendered(frame);
    EXPECT_EQ(frame.text(), change.after);
    EXPECT_TRUE(DiffersOnlyInside(before, after, frame.LastChange()));
    // What the screen shows after repainting only that part.
    QImage repainted = before;
    frame.render(&repainted, frame.LastChange().topLeft(), QRegion(frame.LastChange()));
    EXPECT_EQ(repainted, after);
    if (change.narrow) {
        EXPECT_LT(frame.LastChange().width(), frame.TextRect().width() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StatusTextChangeTest,
    ::testing::Values(Change{"CountdownSecond", "还有: 0 天 - 29 分 - 1799 秒",
                             "还有: 0 天 - 29 分 - 1798 秒", true},
                      Change{"FiguresShrink", "还有: 0 天 - 17 分 - 1000 秒",
                             "还有: 0 天 - 16 分 - 999 秒", false},
                      Change{"FiguresGrow", "还有: 0 天 - 0 分 - 9 秒",
                             "还有: 1 天 - 1440 分 - 86400 秒", false},
                      Change{"FirstCharacter", "还有: 0 天", "Dormivo - 执行失败", false},
                      Change{"Emptied", "还有: 0 天 - 0 分 - 5 秒", "", false},
                      Change{"Filled", "", "还有: 0 天 - 0 分 - 5 秒", false},
                      Change{"MarkAdded", "cafe", "cafe\u0301", false},
                      Change{"Ligature", "office 1", "office 2 fi", false},
                      Change{"KeycapFigure", "12\u20E3 秒", "13\u20E3 秒", false},
                      Change{"FigureJoined", "a\u200D1 b", "a\u200D2 b", false},
                      Change{"RightToLeft", "שלום 12 abc", "שלום 13 abc", false}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(StatusTextFrameTest, ATextSetWhileHiddenIsPaintedWhenShown) {
    StatusTextFrame shown(nullptr), hidden(nullptr);
    for (StatusTextFrame* frame : {&shown, &hidden}) frame->resize(420, 22);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    shown.setText("还有: 0 天 - 1 分 - 60 秒");

    hidden.setText("还有: 0 天 - 1 分 - 61 秒");
    hidden.setText("还有: 0 天 - 1 分 - 60 秒");
    EXPECT_TRUE(hidden.LastChange().isNull());  // nothing repainted while hidden
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    EXPECT_EQ(Rendered(hidden), Rendered(shown));
}

// The window's stored image of `widget`, as the screen is refreshed from it.
QImage Stored(QWidget& widget) {
    QPaintDevice* device = widget.window()->backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    const QImage& stored = *static_cast<QImage*>(device);
    const qreal ratio = stored.devicePixelRatio();
    const QRect at(widget.mapTo(widget.window(), QPoint(0, 0)) * ratio, widget.size() * ratio);
    return stored.copy(at);
}

// A window holding the frame, shown, with a first text painted.
void ShowWithText(QWidget& window, StatusTextFrame& frame, const char* first) {
    window.resize(440, 60);
    frame.setGeometry(10, 20, 420, 22);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    frame.setText(QString::fromUtf8(first));
    QCoreApplication::processEvents();
}

// Each text, set in turn, leaves in the window's image what a repaint of
// the whole frame leaves there.
void ExpectEachLeavesARepaint(StatusTextFrame& frame, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        frame.setText(QString::fromUtf8(text));
        const QImage painted = Stored(frame);
        ASSERT_FALSE(painted.isNull());
        frame.repaint();
        EXPECT_EQ(painted, Stored(frame)) << text;
    }
}

// A new text is painted into the window's image without a paint event;
// what it leaves there must be what a paint of the whole frame gives, and
// nothing of another widget lying over the frame may be painted over.
TEST(StatusTextFrameTest, ANewTextPaintsWhatARepaintWouldAndNothingAbove) {
    QWidget window;
    StatusTextFrame frame(&window);
    ShowWithText(window, frame, "还有: 0 天 - 29 分 - 1799 秒");
    ExpectEachLeavesARepaint(frame, {"还有: 0 天 - 29 分 - 1798 秒", "还有: 0 天 - 29 分 - 1797 秒",
                                     "还有: 0 天 - 16 分 - 999 秒"});

    QWidget above(&window);
    above.setAutoFillBackground(true);
    QPalette red = above.palette();
    red.setColor(QPalette::Window, Qt::red);
    above.setPalette(red);
    above.setGeometry(frame.geometry().adjusted(120, 2, 0, -2));
    above.show();
    above.repaint();
    const auto middle = [&] {
        const QImage stored = Stored(above);
        return stored.pixelColor(2, stored.height() / 2);
    };
    ASSERT_EQ(middle(), QColor(Qt::red));
    frame.setText("还有: 0 天 - 16 分 - 998 秒");
    frame.setText("还有: 0 天 - 1 分 - 60 秒");
    EXPECT_EQ(middle(), QColor(Qt::red));
}

// The window around the frame as a user's desktop may set it up; each
// case is applied after the first text, while the window is shown, and
// may leave another window that the test keeps until its end.
struct Setting {
    const char* name;
    std::function<std::unique_ptr<QWidget>(QWidget& window)> apply;
    friend void PrintTo(const Setting& s, std::ostream* out) { *out << s.name; }
};

class StatusTextDirectPaintTest : public ::testing::TestWithParam<Setting> {};

// Each second's text lands in the window's image as a full repaint of the
// frame would leave it, whatever the scale (ctest runs these at 1, 1.25, 1.5
// and 2), the direction, the style sheet, the palette or the window's focus.
TEST_P(StatusTextDirectPaintTest, EachSecondLeavesWhatARepaintWould) {
    QWidget window;
    StatusTextFrame frame(&window);
    ShowWithText(window, frame, "还有: 0 天 - 29 分 - 1800 秒");
    const std::unique_ptr<QWidget> other = GetParam().apply(window);
    QCoreApplication::processEvents();
    ExpectEachLeavesARepaint(frame, {"还有: 0 天 - 29 分 - 1799 秒", "还有: 0 天 - 29 分 - 1798 秒",
                                     "还有: 0 天 - 16 分 - 999 秒", "Dormivo - 执行失败"});
}

std::unique_ptr<QWidget> Plain(QWidget&) { return nullptr; }

std::unique_ptr<QWidget> RightToLeft(QWidget& window) {
    window.setLayoutDirection(Qt::RightToLeft);
    return nullptr;
}

std::unique_ptr<QWidget> StyleSheet(QWidget& window) {
    window.setStyleSheet(
        "QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #203040, "
        "stop:1 #605030); color: #f0e080; }");
    return nullptr;
}

std::unique_ptr<QWidget> PaletteChanged(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x10, 0x60, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xff, 0xf0, 0xa0));
    window.setPalette(palette);
    return nullptr;
}

// Inactive colours unlike the active ones, then another window takes the
// focus.
std::unique_ptr<QWidget> InactiveWindow(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor(0x50, 0x50, 0x90));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::yellow);
    window.setPalette(palette);
    auto other = std::make_unique<QWidget>();
    other->resize(50, 50);
    other->show();
    other->activateWindow();
    QApplication::setActiveWindow(other.get());
    return other;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, StatusTextDirectPaintTest,
    ::testing::Values(Setting{"Plain", Plain}, Setting{"RightToLeft", RightToLeft},
                      Setting{"StyleSheet", StyleSheet}, Setting{"PaletteChanged", PaletteChanged},
                      Setting{"InactiveWindow", InactiveWindow}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

TEST(StatusTextFrameTest, ScreenReadersReadTheCurrentText) {
    StatusTextFrame frame(nullptr);
    frame.setText("还有: 0 天 - 1 分 - 60 秒");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&frame);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StatusBar);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("还有: 0 天 - 1 分 - 60 秒"));
    frame.setText("已停止");
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("已停止"));
}

}  // namespace
}  // namespace dormivo
