// The least a Qt Widgets program pays for a shown countdown on this desktop,
// measured by bench/wakeup_bench.sh beside the program itself:
//   repaint_floor wake    a shown window woken once a second, nothing redrawn
//   repaint_floor flush   the same, and each second a rectangle of the
//                         window's image the size of a countdown's last
//                         figures sent to the display as painted, unchanged
// Both send the image as the program does, over the socket (no shared memory).
#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <cstring>

int main(int argc, char** argv) {
    const bool flush = argc > 1 && std::strcmp(argv[1], "flush") == 0;
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("还有: 0 天 - 29 分 - 1799 秒"));
    window.setWindowTitle(QStringLiteral("repaint floor"));
    window.resize(270, 430);
    window.show();
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        if (!flush || !window.windowHandle() || !window.windowHandle()->isExposed()) return;
        // Begun and ended as a paint that draws nothing: the rectangle is
        // sent as a new one would be.
        const QRegion figures(10, 400, 40, 16);
        QBackingStore* store = window.backingStore();
        store->beginPaint(figures);
        store->endPaint();
        store->flush(figures, window.windowHandle());
    });
    second.start(1000);
    return application.exec();
}
