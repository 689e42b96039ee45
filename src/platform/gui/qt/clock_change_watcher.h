// Reports a step of the wall clock (set by hand or stepped by a time
// service; the kernel also reports the return from a suspend this way): a
// timerfd armed on the realtime clock with TFD_TIMER_CANCEL_ON_SET is
// cancelled by every such set, which makes it readable. A change of time
// zone is not reported. Without timerfd the watcher stays silent.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace dormivo::gui::qt {

class ClockChangeWatcher : public QObject {
public:
    explicit ClockChangeWatcher(std::function<void()> onChange);
    ~ClockChangeWatcher() override;
    ClockChangeWatcher(const ClockChangeWatcher&) = delete;
    ClockChangeWatcher& operator=(const ClockChangeWatcher&) = delete;

    // Listens only while on: off, the program needs no descriptor watched.
    void SetActive(bool active);

private:
    bool Arm();
    void Readable();

    std::function<void()> onChange_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace dormivo::gui::qt
