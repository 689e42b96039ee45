/*
 * Stands in for the system's power functions and carries none of them out. Every method first
 * appends one line of text to calls, so that list holds the order in which the code under test
 * made its requests, with their arguments. The answers come from members such as openTokenSucceeds
 * or systemText, or are fixed where a method has no such member. Those members must be set before
 * the code under test runs, because a method reads them at the moment it is called.
 */
#include "windows/recording_power_api.h"

#include <sstream>

namespace dormivo::test {

namespace {
// Only the digits turn upper case, since the prefix is plain text: 255 gives 0xFF.
std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}
}  // namespace

bool RecordingPowerApi::OpenProcessToken(os::Handle process, std::uint32_t access,
                                         os::Handle& token) {
    calls.push_back("OpenProcessToken(" + Hex(process) + ", " + Hex(access) + ")");
    // On failure token keeps the caller's value, so code that goes on to use it shows that value
    // in the log.
    if (openTokenSucceeds) token = kToken;
    return openTokenSucceeds;
}

bool RecordingPowerApi::LookupPrivilegeValue(const std::string& systemName, const std::string& name,
                                             os::Luid& luid) {
    // The quotes keep an empty system name visible in the log, as "".
    calls.push_back("LookupPrivilegeValue(\"" + systemName + "\", " + name + ")");
    if (lookupSucceeds) luid = os::Luid{19, 0};
    return lookupSucceeds;
}

bool RecordingPowerApi::AdjustTokenPrivileges(os::Handle token, bool disableAll,
                                              const os::TokenPrivileges& state,
                                              std::uint32_t bufferLength,
                                              os::TokenPrivileges* previous,
                                              std::uint32_t* returnLength) {
    // The log line tells only enable from disable, by whether the first entry's attributes are
    // nonzero; the copy kept here lets a test look at the whole structure.
    adjustedStates.push_back(state);
    adjustBufferLengths.push_back(bufferLength);
    calls.push_back("AdjustTokenPrivileges(" + Hex(token) + ", " +
                    (disableAll ? "disableAll" : "keep") + ", " +
                    (state.Privileges[0].Attributes ? "enable" : "disable") + ")");
    // The null tests come first, so returnLength is read only when it points somewhere. A bad
    // argument adds a second line to the log but does not change the result, and neither out
    // argument is written.
    if (previous == nullptr || returnLength == nullptr || *returnLength != 0)
        calls.push_back("AdjustTokenPrivileges: bad out arguments");
    return adjustSucceeds;
}

bool RecordingPowerApi::CloseHandle(os::Handle handle) {
    calls.push_back("CloseHandle(" + Hex(handle) + ")");
    return true;
}

bool RecordingPowerApi::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
    calls.push_back("ExitWindowsEx(" + std::to_string(flags) + ", " + std::to_string(reason) + ")");
    return exitWindowsSucceeds;
}

std::string RecordingPowerApi::FormatMessage(std::uint32_t code) {
    calls.push_back("FormatMessage(" + std::to_string(code) + ")");
    // The same text comes back for any code; which code was asked for shows only in the log.
    return systemText;
}

bool RecordingPowerApi::HibernationAvailable() {
    calls.push_back("HibernationAvailable()");
    return hibernationAvailable;
}

bool RecordingPowerApi::SleepAvailable() {
    calls.push_back("SleepAvailable()");
    return sleepAvailable;
}

bool RecordingPowerApi::SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) {
    // Flags print as 1 or 0: hibernating without force and with wakeup events left on gives
    // SetSuspendState(1, 0, 0).
    calls.push_back("SetSuspendState(" + std::to_string(hibernate) + ", " + std::to_string(force) +
                    ", " + std::to_string(wakeupEventsDisabled) + ")");
    return suspendSucceeds;
}

void RecordingPowerApi::ShellExecute(os::Handle window, const std::string& operation,
                                     const std::string& file, const std::string& parameters,
                                     const std::string& directory, int showCommand) {
    calls.push_back("ShellExecute(" + Hex(window) + ", " + operation + ", " + file + ", " +
                    parameters + ", \"" + directory + "\", " + std::to_string(showCommand) + ")");
}

bool RecordingPowerApi::LockWorkStation() {
    calls.push_back("LockWorkStation()");
    return true;
}

std::intptr_t RecordingPowerApi::SendMessage(os::Handle window, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) {
    // lParam is signed and printed in decimal, so -1 stays -1, where Hex would turn it into
    // sixteen F digits.
    calls.push_back("SendMessage(" + Hex(window) + ", " + Hex(message) + ", " + Hex(wParam) + ", " +
                    std::to_string(lParam) + ")");
    return 0;
}

}  // namespace dormivo::test
