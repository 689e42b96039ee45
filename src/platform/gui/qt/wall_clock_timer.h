// A wake-up at an instant of the wall clock, and word when the wall clock is
// set. One timerfd on the realtime clock does both: armed at an absolute
// instant it expires when the clock reaches it, to the microsecond, however
// the clock was slewed meanwhile; with TFD_TIMER_CANCEL_ON_SET every set of
// the clock (by hand, by a time service, or the kernel's own after a
// suspend) cancels it and makes it readable. A change of time zone is not
// reported. Without timerfd it stays silent and sets no alarm.
#pragma once

#include <sys/timerfd.h>
#include <unistd.h>

#include <QObject>
#include <cstdint>
#include <functional>

#include "platform/gui/qt/watched_descriptor.h"

namespace dormivo::gui::qt {

// The kernel calls the timer makes on its descriptor. A test replaces them
// to play what it cannot cause: a set of the wall clock.
struct TimerFdCalls {
    std::function<int(int clockId, int flags)> create = ::timerfd_create;
    std::function<int(int fd, int flags, const itimerspec* value, itimerspec* old)> settime =
        ::timerfd_settime;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read = ::read;
};

class WallClockTimer : public QObject {
public:
    WallClockTimer(std::function<void()> onAlarm, std::function<void()> onClockSet,
                   TimerFdCalls calls = {});
    ~WallClockTimer() override;
    WallClockTimer(const WallClockTimer&) = delete;
    WallClockTimer& operator=(const WallClockTimer&) = delete;

    // Listens only while on: off, the program needs no descriptor watched.
    void SetActive(bool active);

    // onAlarm once the wall clock reaches the instant (nanoseconds since
    // the epoch), replacing any alarm set before; false when none can be set.
    bool AlarmAt(std::int64_t realtimeNs);
    void CancelAlarm();

    // The wall clock now, in nanoseconds since the epoch.
    static std::int64_t Now();

private:
    bool Arm(std::int64_t realtimeNs);
    void Readable();

    // Where the descriptor is armed: an instant, kNever (listening for a set
    // of the clock only), or kSpent after an alarm went off, until the
    // owner arms it again.
    std::int64_t armedAt_ = 0;

    std::function<void()> onAlarm_;
    std::function<void()> onClockSet_;
    TimerFdCalls calls_;
    WatchedDescriptor descriptor_;
};

}  // namespace dormivo::gui::qt
