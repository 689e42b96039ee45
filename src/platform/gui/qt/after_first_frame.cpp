#include "platform/gui/qt/after_first_frame.h"

#include <QEvent>
#include <QWindow>

namespace dormivo::gui::qt {

AfterFirstFrame::AfterFirstFrame() {
    longestWait_.setSingleShot(true);
    longestWait_.setInterval(kLongestWaitMs);
    connect(&longestWait_, &QTimer::timeout, this, &AfterFirstFrame::Release);
}

void AfterFirstFrame::Later(QObject* context, std::function<void()> job) {
    if (passed_) {
        job();
        return;
    }
    jobs_.emplace_back(context, std::move(job));
}

void AfterFirstFrame::WaitFor(QWindow* window) {
    if (passed_ || window_ || !window) return;
    window_ = window;
    window->installEventFilter(this);
    longestWait_.start();
}

void AfterFirstFrame::Release() {
    if (passed_) return;
    longestWait_.stop();
    if (window_) window_->removeEventFilter(this);
    window_ = nullptr;
    // Queued: whatever shows or paints now finishes first.
    QTimer::singleShot(0, this, &AfterFirstFrame::RunJobs);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    // The window paints its first frame while this exposure is handled; the
    // jobs run once it is done.
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) Release();
    return QObject::eventFilter(watched, event);
}

void AfterFirstFrame::RunJobs() {
    if (passed_) return;
    passed_ = true;
    // A job may ask for another one: that one runs at once.
    auto jobs = std::exchange(jobs_, {});
    for (auto& [context, job] : jobs)
        if (context) job();
}

}  // namespace dormivo::gui::qt
