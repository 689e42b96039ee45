// The six power actions. They keep no state and return nothing: a refused
// request is silent, except log off, which raises EOSError.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/power_system.h"

namespace dormivo {

class PowerActions {
public:
    using WindowHandleSource = std::function<os::Handle()>;

    // applicationWindow owns the hibernate launch; mainWindow receives the
    // monitor-off command (its handle is created on demand by the source).
    PowerActions(os::PowerSystem& system, WindowHandleSource applicationWindow,
                 WindowHandleSource mainWindow);

    // True when the privilege's state was set.
    bool SetPrivilege(const std::string& privilegeName, bool enable);
    // True when the system accepted the request.
    bool ExitWindowsWithPrivilege(std::uint32_t flags);

    void DoShutdown();
    void DoReboot();
    void DoLogOff(bool Force);
    void DoHibernate();
    void DoLock();
    void DoCloseMonitor();

    static constexpr std::uint32_t kShutdownFlags =
        os::kEwxShutdown | os::kEwxForce | os::kEwxPoweroff;                       // 13
    static constexpr std::uint32_t kRebootFlags = os::kEwxReboot | os::kEwxForce;  // 6

private:
    os::PowerSystem& system_;
    WindowHandleSource applicationWindow_;
    WindowHandleSource mainWindow_;
};

}  // namespace dormivo
