// SPDX-License-Identifier: MIT
#include "shell/task_handover.h"

#include <sstream>

namespace dormivo {

namespace {

// A task that was due this long ago still comes due.
constexpr std::int64_t kLateSeconds = 60;

// The raw value of a field of our own flat status object: a quoted text
// without its quotes, or a bare number or word.
std::optional<std::string> Field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return std::nullopt;
    std::size_t start = at + key.size();
    if (start < json.size() && json[start] == '"') {
        const std::size_t end = json.find('"', start + 1);
        if (end == std::string::npos) return std::nullopt;
        return json.substr(start + 1, end - start - 1);
    }
    const std::size_t end = json.find_first_of(",}", start);
    if (end == std::string::npos) return std::nullopt;
    return json.substr(start, end - start);
}

}  // namespace

std::optional<std::string> TaskHandoverLine(const std::string& statusJson, std::int64_t nowEpoch) {
    const auto running = Field(statusJson, "running");
    const auto mode = Field(statusJson, "mode");
    const auto action = Field(statusJson, "action");
    const auto target = Field(statusJson, "target");
    const auto secondsLeft = Field(statusJson, "seconds_left");
    if (running != "true" || !mode || !action || !target || !secondsLeft) return std::nullopt;
    // A target "YYYY-MM-DDTHH:MM:SS±hh:mm" in local time.
    if (*mode == "timing" && target->size() >= 16)
        return "timing " + *action + " " + target->substr(0, 10) + " " + target->substr(11, 5);
    if (*mode == "count") {
        std::int64_t left = 0;
        std::istringstream in(*secondsLeft);
        if (!(in >> left)) return std::nullopt;
        return "count " + *action + " " + std::to_string(nowEpoch + left);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> TaskHandoverWords(const std::string& line,
                                                          std::int64_t nowEpoch) {
    std::istringstream in(line);
    std::string mode, action;
    if (!(in >> mode >> action)) return std::nullopt;
    if (mode == "timing") {
        std::string date, time;
        if (!(in >> date >> time)) return std::nullopt;
        return std::vector<std::string>{"--at", time, "--date", date, "--action", action};
    }
    if (mode == "count") {
        std::int64_t targetEpoch = 0;
        if (!(in >> targetEpoch)) return std::nullopt;
        const std::int64_t left = targetEpoch - nowEpoch;
        if (left < -kLateSeconds) return std::nullopt;
        const std::string count = std::to_string(left < 1 ? 1 : left) + "s";
        return std::vector<std::string>{"--in", count, "--action", action};
    }
    return std::nullopt;
}

}  // namespace dormivo
