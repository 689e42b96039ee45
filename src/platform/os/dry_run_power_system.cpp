#include "platform/os/dry_run_power_system.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "platform/os/power_request.h"

namespace dormivo::os {

namespace {

constexpr Handle kPseudoProcess = static_cast<Handle>(-1);
constexpr Handle kPseudoToken = 1;

// "2024-05-01 22:30:00.125", local time, so the line can be matched with the
// moment the user scheduled.
std::string LocalTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%d %H:%M:%S") << '.' << std::setfill('0') << std::setw(3)
         << millis;
    return text.str();
}

std::string DescribeExitRequest(std::uint32_t flags) {
    const std::string call = " (ExitWindowsEx flags " + std::to_string(flags) + ")";
    switch (ClassifyExitRequest(flags)) {
        case ExitRequest::PowerOff:
            return "power off" + call;
        case ExitRequest::Reboot:
            return "restart" + call;
        case ExitRequest::ForcedLogOff:
            return "log off at once, running programs cannot object" + call;
        case ExitRequest::LogOff:
            return "log off, running programs may object" + call;
        case ExitRequest::Unknown:
            break;
    }
    return "unknown end-of-session request" + call;
}

}  // namespace

void PrintDryRunNotice(std::ostream& out) {
    out << "Dormivo: DORMIVO_DRY_RUN is set, so this is a dry run: no power action (shut down, "
           "restart, log off, hibernate, lock, monitor off) is performed; each request is printed "
           "here instead.\n"
        << std::flush;
}

DryRunPowerSystem::DryRunPowerSystem(std::ostream& out) : out_(out) {}

Handle DryRunPowerSystem::GetCurrentProcess() { return kPseudoProcess; }

bool DryRunPowerSystem::OpenProcessToken(Handle, std::uint32_t, Handle& token) {
    token = kPseudoToken;
    return true;
}

bool DryRunPowerSystem::LookupPrivilegeValue(const std::string&, const std::string&, Luid& luid) {
    luid = Luid{};
    return true;
}

bool DryRunPowerSystem::AdjustTokenPrivileges(Handle, bool, const TokenPrivileges&, std::uint32_t,
                                              TokenPrivileges*, std::uint32_t*) {
    return true;
}

bool DryRunPowerSystem::CloseHandle(Handle) { return true; }

bool DryRunPowerSystem::ExitWindowsEx(std::uint32_t flags, std::uint32_t) {
    Print(DescribeExitRequest(flags));
    return true;
}

std::uint32_t DryRunPowerSystem::GetLastError() { return 0; }

std::string DryRunPowerSystem::FormatMessage(std::uint32_t) { return {}; }

void DryRunPowerSystem::ShellExecute(Handle, const std::string& operation, const std::string& file,
                                     const std::string& parameters, const std::string&, int) {
    if (IsHibernateLaunch(operation, file, parameters))
        Print("hibernate (" + file + " " + parameters + ")");
    else
        Print("ignored: " + operation + " " + file + " " + parameters);
}

bool DryRunPowerSystem::LockWorkStation() {
    Print("lock the session (LockWorkStation)");
    return true;
}

std::intptr_t DryRunPowerSystem::SendMessage(Handle, std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
    if (IsMonitorOffMessage(message, wParam, lParam))
        Print("turn the monitor off (SC_MONITORPOWER 2)");
    return 0;
}

void DryRunPowerSystem::Print(const std::string& request) {
    out_ << LocalTimestamp() << " dry run: " << request << std::endl;
}

}  // namespace dormivo::os
