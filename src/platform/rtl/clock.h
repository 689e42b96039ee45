// The clock behind Now() and the zone rules that turn its real instants into
// local wall-clock readings; injectable so tests can drive time and zones by
// hand.
#pragma once

#include <cstdint>

namespace dormivo {

// Local date and time of day, as the system clock reports it.
struct SystemTime {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

// Real instants are whole milliseconds since 1899-12-30 00:00 UTC: they run
// at the pace of elapsed time whatever the local clock does when its offset
// from UTC changes. Local readings count from 1899-12-30 00:00 local time.
class Clock {
public:
    virtual ~Clock() = default;
    // The real instant now.
    virtual std::int64_t UtcMilliseconds() const = 0;
    // How far the local wall clock is ahead of UTC at a real instant, under
    // the zone's rules as they stand now.
    virtual std::int64_t UtcOffsetMs(std::int64_t utcMs) const = 0;

    // What the local wall clock reads at a real instant.
    std::int64_t LocalMsAt(std::int64_t utcMs) const { return utcMs + UtcOffsetMs(utcMs); }
    SystemTime LocalTime() const;
    // The real instant at which the local wall clock reads localMs. A reading
    // the clock skips (the gap when the offset grows) is passed at the end of
    // the gap; a reading it shows twice (the offset shrinks) is taken at its
    // first occurrence.
    std::int64_t UtcFromLocal(std::int64_t localMs) const;
};

// Reads the real clock and zone of the machine.
class SystemClock final : public Clock {
public:
    std::int64_t UtcMilliseconds() const override;
    std::int64_t UtcOffsetMs(std::int64_t utcMs) const override;
};

}  // namespace dormivo
