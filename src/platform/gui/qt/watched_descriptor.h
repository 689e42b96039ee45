// A file descriptor the event loop watches for reading, closed with it.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace dormivo::gui::qt {

class WatchedDescriptor {
public:
    WatchedDescriptor() = default;
    ~WatchedDescriptor() { Close(); }
    WatchedDescriptor(const WatchedDescriptor&) = delete;
    WatchedDescriptor& operator=(const WatchedDescriptor&) = delete;

    // Takes fd over (a negative one is nothing) and calls onReadable when it is readable.
    void Watch(int fd, std::function<void()> onReadable);
    void Close();

    bool Open() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace dormivo::gui::qt
