// Work the first frame of the main window does not need (the tray icon, the
// notification service) waits until that frame is on the screen, so the
// window appears as soon as a bare window would.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class QWindow;

namespace dormivo::gui::qt {

class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame();

    // Runs job now when the first frame is past, else once it is; a job
    // whose context went meanwhile is dropped.
    void Later(QObject* context, std::function<void()> job);
    // The frame waited for: the first exposure of window, being shown now.
    // Should none come (a window the window manager keeps unmapped), the
    // jobs still run after kLongestWaitMs.
    void WaitFor(QWindow* window);
    // No window is shown first (started in the tray): the jobs run at the
    // loop's next turn.
    void Release();
    bool Passed() const { return passed_; }
    // A window's first frame is waited for.
    bool Waiting() const { return !window_.isNull(); }

    static constexpr int kLongestWaitMs = 1000;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RunJobs();

    bool passed_ = false;
    QPointer<QWindow> window_;
    QTimer longestWait_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> jobs_;
};

}  // namespace dormivo::gui::qt
