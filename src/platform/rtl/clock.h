// The wall clock behind Now(), injectable so tests can drive time by hand.
#pragma once

namespace dormivo {

// Local date and time of day, as the system clock reports it.
struct SystemTime {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual SystemTime LocalTime() const = 0;
};

// Reads the real local clock of the machine.
class SystemClock final : public Clock {
public:
    SystemTime LocalTime() const override;
};

}  // namespace dormivo
