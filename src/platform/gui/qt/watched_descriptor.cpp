#include "platform/gui/qt/watched_descriptor.h"

#include <unistd.h>

namespace dormivo::gui::qt {

void WatchedDescriptor::Watch(int fd, std::function<void()> onReadable) {
    Close();
    if (fd < 0) return;
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                     [onReadable = std::move(onReadable)] { onReadable(); });
}

void WatchedDescriptor::Close() {
    if (fd_ < 0) return;
    // Closing may come from the notifier's own signal (a descriptor found
    // broken while read): it goes once that signal is done.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
    ::close(fd_);
    fd_ = -1;
}

}  // namespace dormivo::gui::qt
