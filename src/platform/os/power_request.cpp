/*
 * Decides by exact comparison whether the arguments of a Windows-style call amount to a power
 * request. The three tests keep no state and do not depend on each other; whatever differs in any
 * part is turned down.
 */
#include "platform/os/power_request.h"

#include "platform/os/power_system.h"

namespace dormivo::os {

namespace {

constexpr const char* kHibernateOperation = "open";
constexpr const char* kHibernateFile = "rundll32.exe";
constexpr const char* kHibernateParameters = "powrprof.dll,SetSuspendState";

}  // namespace

ExitRequest ClassifyExitRequest(std::uint32_t flags) {
    switch (flags) {
        // The whole value is compared, not single bits: 13 (1 + 4 + 8) matches, while 5, the same
        // without power off, is Unknown.
        case kEwxShutdown | kEwxForce | kEwxPoweroff:
            return ExitRequest::PowerOff;
        case kEwxReboot | kEwxForce:
            return ExitRequest::Reboot;
        case kEwxLogoff | kEwxForce:
            return ExitRequest::ForcedLogOff;
        case kEwxLogoff:
            return ExitRequest::LogOff;
        default:
            return ExitRequest::Unknown;
    }
}

bool IsHibernateLaunch(const std::string& operation, const std::string& file,
                       const std::string& parameters) {
    // Letter case counts too: "RunDll32.exe" would not match.
    return operation == kHibernateOperation && file == kHibernateFile &&
           parameters == kHibernateParameters;
}

bool IsMonitorOffMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return message == kWmSysCommand && wParam == kScMonitorPower && lParam == kMonitorPowerOff;
}

}  // namespace dormivo::os
