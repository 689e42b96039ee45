// SPDX-License-Identifier: MIT
#include "shell/task_handover.h"

#include <charconv>

#include "platform/rtl/date_time.h"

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

std::optional<std::int64_t> Integer(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The words of a line, split at blanks.
std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t\r\n", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The second since 1970 UTC that a target "YYYY-MM-DDTHH:MM:SS±hh:mm"
// names: the status writes the target's own second, so this is exact where
// now plus the whole seconds left can fall a second short.
std::optional<std::int64_t> EpochSecondOf(const std::string& iso) {
    if (iso.size() != 25 || iso[10] != 'T' || (iso[19] != '+' && iso[19] != '-'))
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        return Integer(iso.substr(at, length));
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const auto offsetHours = number(20, 2), offsetMinutes = number(23, 2);
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes)
        return std::nullopt;
    DateTimeFields fields;
    fields.Year = static_cast<int>(*year);
    fields.Month = static_cast<int>(*month);
    fields.Day = static_cast<int>(*day);
    fields.Hour = static_cast<int>(*hour);
    fields.Minute = static_cast<int>(*minute);
    fields.Second = static_cast<int>(*second);
    const std::int64_t offsetSeconds =
        (iso[19] == '-' ? -1 : 1) * (*offsetHours * 3600 + *offsetMinutes * 60);
    return (FieldsToMilliseconds(fields) - kUnixEpochMs) / 1000 - offsetSeconds;
}

}  // namespace

std::optional<std::string> TaskHandoverLine(const std::string& statusJson) {
    const auto running = Field(statusJson, "running");
    const auto mode = Field(statusJson, "mode");
    const auto action = Field(statusJson, "action");
    const auto target = Field(statusJson, "target");
    if (running != "true" || !mode || !action || !target) return std::nullopt;
    // A daily task comes back from the settings file, at its next occurrence.
    if (const auto daily = Field(statusJson, "daily"); daily && *daily != "null")
        return "daily " + *action;
    // A target "YYYY-MM-DDTHH:MM:SS±hh:mm" in local time.
    if (*mode == "timing" && target->size() >= 16)
        return "timing " + *action + " " + target->substr(0, 10) + " " + target->substr(11, 5);
    if (*mode == "count") {
        const auto targetEpoch = EpochSecondOf(*target);
        if (!targetEpoch) return std::nullopt;
        return "count " + *action + " " + std::to_string(*targetEpoch);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> TaskHandoverWords(const std::string& line,
                                                          std::int64_t nowUtcMs) {
    const std::int64_t sinceEpochMs = nowUtcMs - kUnixEpochMs;
    const std::int64_t nowEpoch =
        sinceEpochMs >= 0 ? sinceEpochMs / 1000 : -((-sinceEpochMs + 999) / 1000);
    const std::vector<std::string> words = WordsOf(line);
    if (words.size() == 4 && words[0] == "timing")
        return std::vector<std::string>{"--at", words[3], "--date", words[2], "--action", words[1]};
    if (words.size() == 3 && words[0] == "count") {
        const auto targetEpoch = Integer(words[2]);
        if (!targetEpoch) return std::nullopt;
        const std::int64_t left = *targetEpoch - nowEpoch;
        if (left < -kLateSeconds) return std::nullopt;
        const std::string count = std::to_string(left < 1 ? 1 : left) + "s";
        return std::vector<std::string>{"--in", count, "--action", words[1]};
    }
    return std::nullopt;
}

}  // namespace dormivo
