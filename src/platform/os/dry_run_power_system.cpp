/*
 * Turns each power request into one line of text with the local time and hands it to a sink.
 * Perform has Describe word the request, Print adds the time and calls the sink, and only then
 * does the report run, before Perform returns. The sink is kept from construction and has to be
 * callable, as an empty std::function throws when called.
 */
#include "platform/os/dry_run_power_system.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace dormivo::os {

namespace {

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
    // The two systems take the same arguments in opposite order. Both fill the caller's own
    // struct, not a shared static one as std::localtime does.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // The size of the pattern counts its terminator too: 24 characters, of which strftime uses 19
    // and a terminator.
    char text[sizeof "YYYY-MM-DD HH:MM:SS.mmm"];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // The milliseconds are added digit by digit to keep leading zeros: 125 gives 1, 2, 5 and 7
    // gives "007".
    return std::string(text, length) + '.' + static_cast<char>('0' + millis / 100) +
           static_cast<char>('0' + millis / 10 % 10) + static_cast<char>('0' + millis % 10);
}

// Forcing changes the wording of a log off alone. The last return serves a value outside the
// listed actions.
std::string Describe(PowerAction action, Forcing forcing) {
    switch (action) {
        case PowerAction::Shutdown:
            return "power off";
        case PowerAction::Reboot:
            return "restart";
        case PowerAction::LogOff:
            return forcing == Forcing::Forced ? "log off at once, running programs cannot object"
                                              : "log off, running programs may object";
        case PowerAction::Hibernate:
            return "hibernate";
        case PowerAction::Lock:
            return "lock the session";
        case PowerAction::MonitorOff:
            return "turn the monitor off";
        case PowerAction::Sleep:
            return "sleep";
    }
    return "unknown request";
}

}  // namespace

bool DryRunRequested(const char* value) {
    // Null is tested before the first character is read. Only the exact text "0" declines, so "00"
    // and "false" still ask for a dry run.
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void WriteToStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void PrintDryRunNotice(const TextSink& out) {
    out("Dormivo: DORMIVO_DRY_RUN is set, so this is a dry run: no power action (shut down, "
        "restart, log off, hibernate, lock, monitor off, sleep) is performed; each request is "
        "printed "
        "here instead.\n");
}

DryRunPowerSystem::DryRunPowerSystem(TextSink out) : out_(std::move(out)) {}

void DryRunPowerSystem::Perform(PowerAction action, Forcing forcing, Prompting, Report report) {
    Print(Describe(action, forcing));
    // The report may be empty, and calling an empty one would throw.
    if (report) report(std::nullopt);
}

void DryRunPowerSystem::Print(const std::string& request) {
    out_(LocalTimestamp() + " dry run: " + request + '\n');
}

}  // namespace dormivo::os
