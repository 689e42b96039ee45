// Recognises the power requests among the calls a PowerSystem receives, so
// every back end that is not the native one understands them the same way:
// the ExitWindowsEx flag values the executor passes, the hibernate launch
// and the monitor-off message. Anything else is not a request.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo::os {

enum class ExitRequest {
    PowerOff,      // flags 13: shut down, forced, power off
    Reboot,        // flags 6: restart, forced
    ForcedLogOff,  // flags 4: log off, running programs cannot object
    LogOff,        // flags 0: log off, running programs may object
    Unknown,       // any other combination
};

// Only the four exact values count; other flag combinations are Unknown.
ExitRequest ClassifyExitRequest(std::uint32_t flags);

// The hibernate launch: "open" of "rundll32.exe" with
// "powrprof.dll,SetSuspendState", exactly as the executor passes it.
bool IsHibernateLaunch(const std::string& operation, const std::string& file,
                       const std::string& parameters);

// WM_SYSCOMMAND with SC_MONITORPOWER and 2, "power off"; the other
// monitor-power values (on, low power) are not a request here.
bool IsMonitorOffMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace dormivo::os
