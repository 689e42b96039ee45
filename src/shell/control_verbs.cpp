// SPDX-License-Identifier: MIT
#include "shell/control_verbs.h"

#include <array>

#include "platform/rtl/date_time.h"
#include "schedule/schedule_fields.h"
#include "storage/choices.h"

namespace dormivo {

namespace {

// The duration's unit words and the item of the unit list each picks
// ("分钟", "小时", "秒", "天", "周", "月", "年").
struct UnitWord {
    std::string_view word;
    int unitIndex;
};
constexpr std::array<UnitWord, 7> kUnitWords{{
    {"s", 2},
    {"m", 0},
    {"h", 1},
    {"d", 3},
    {"w", 4},
    {"mo", 5},
    {"y", 6},
}};

constexpr std::string_view kIn = "--in";
constexpr std::string_view kAt = "--at";
constexpr std::string_view kDate = "--date";
constexpr std::string_view kAction = "--action";
constexpr std::string_view kStop = "--stop";
constexpr std::string_view kStatus = "--status";

constexpr std::string_view kStartCount = "StartCount";
constexpr std::string_view kStartTiming = "StartTiming";
constexpr std::string_view kStopMethod = "Stop";
constexpr std::string_view kStatusMethod = "Status";

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal text of digits alone, if it is at most max.
std::optional<std::int32_t> WholeNumber(std::string_view digits, std::int32_t max) {
    if (!AllDigits(digits)) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > max) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string JoinedWords(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::string_view word : words) text += (text.empty() ? "" : ", ") + std::string(word);
    return text;
}

bool ReadDuration(std::string_view word, ControlRequest& request) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    const std::string_view unit = word.substr(digits);
    for (const UnitWord& candidate : kUnitWords) {
        if (candidate.word != unit) continue;
        const auto count = WholeNumber(word.substr(0, digits), kCountRange.max);
        if (!count) return false;
        request.count = *count;
        request.unitIndex = candidate.unitIndex;
        return true;
    }
    return false;
}

// H:MM or HH:MM; the values are the fields' to judge.
bool ReadTime(std::string_view word, ControlRequest& request) {
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || word.size() != colon + 3)
        return false;
    const auto hour = WholeNumber(word.substr(0, colon), 99);
    const auto minute = WholeNumber(word.substr(colon + 1), 99);
    if (!hour || !minute) return false;
    request.hour = *hour;
    request.minute = *minute;
    return true;
}

// YYYY-MM-DD; whether the day exists is the date picker's to judge.
bool ReadDate(std::string_view word, ControlRequest& request) {
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') return false;
    const auto year = WholeNumber(word.substr(0, 4), 9999);
    const auto month = WholeNumber(word.substr(5, 2), 99);
    const auto day = WholeNumber(word.substr(8, 2), 99);
    if (!year || !month || !day) return false;
    request.date = ControlDate{*year, *month, *day};
    return true;
}

bool ReadAction(std::string_view word, ControlRequest& request) {
    const auto& words = ControlActionWords();
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (words[index] != word) continue;
        request.action = static_cast<int>(index);
        return true;
    }
    return false;
}

ParsedControl Bad(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

const std::vector<std::string_view>& ControlActionWords() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> actionWords;
        for (const ChoiceKind* kind : choices::kActionTypes) actionWords.push_back(kind->word);
        return actionWords;
    }();
    return words;
}

bool IsControlCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const std::string& first = arguments.front();
    return first == kIn || first == kAt || first == kStop || first == kStatus;
}

ParsedControl ParseControlVerbs(const std::vector<std::string>& arguments) {
    if (!IsControlCommandLine(arguments))
        return Bad(arguments.empty() ? "no verb given" : "unknown verb " + Quoted(arguments[0]));
    ControlRequest request;
    const std::string& verb = arguments[0];
    std::size_t next = 1;
    if (verb == kStop || verb == kStatus) {
        request.verb = verb == kStop ? ControlVerb::Stop : ControlVerb::Status;
        if (arguments.size() > 1) return Bad("unexpected word " + Quoted(arguments[1]));
        return {request, {}};
    }
    request.verb = verb == kIn ? ControlVerb::Count : ControlVerb::Timing;
    if (arguments.size() < 2) return Bad(Quoted(verb) + " needs a value");
    request.amountWord = arguments[next++];
    if (request.verb == ControlVerb::Count && !ReadDuration(request.amountWord, request))
        return Bad("bad duration " + Quoted(request.amountWord) +
                   ": a whole number with s, m, h, d, w, mo or y (e.g. 45s, 30m, 2h)");
    if (request.verb == ControlVerb::Timing && !ReadTime(request.amountWord, request))
        return Bad("bad time " + Quoted(request.amountWord) + ": HH:MM (e.g. 22:30)");
    bool dateGiven = false, actionGiven = false;
    while (next < arguments.size()) {
        const std::string& option = arguments[next++];
        const bool isDate = option == kDate && request.verb == ControlVerb::Timing;
        if (!isDate && option != kAction) return Bad("unexpected word " + Quoted(option));
        bool& given = isDate ? dateGiven : actionGiven;
        if (given) return Bad(Quoted(option) + " given twice");
        given = true;
        if (next == arguments.size()) return Bad(Quoted(option) + " needs a value");
        const std::string& value = arguments[next++];
        if (isDate) {
            request.dateWord = value;
            if (!ReadDate(value, request))
                return Bad("bad date " + Quoted(value) + ": YYYY-MM-DD (e.g. 2026-12-24)");
        } else {
            request.actionWord = value;
            if (!ReadAction(value, request))
                return Bad("bad action " + Quoted(value) + ": one of " +
                           JoinedWords(ControlActionWords()));
        }
    }
    return {request, {}};
}

std::optional<std::string> RefusalOf(const ControlRequest& request) {
    if (request.verb != ControlVerb::Timing) return std::nullopt;
    const bool hourTaken = request.hour >= kHourRange.min && request.hour <= kHourRange.max;
    const bool minuteTaken =
        request.minute >= kMinuteRange.min && request.minute <= kMinuteRange.max;
    TDateTime day = 0;
    const bool dateTaken = !request.date || TryEncodeDate(request.date->year, request.date->month,
                                                          request.date->day, day);
    if (hourTaken && minuteTaken && dateTaken) return std::nullopt;
    return std::string(kInvalidTimeMessage);
}

ControlCall ControlCallOf(const ControlRequest& request) {
    switch (request.verb) {
        case ControlVerb::Count:
            return {std::string(kStartCount), {request.amountWord, request.actionWord}};
        case ControlVerb::Timing:
            return {std::string(kStartTiming),
                    {request.amountWord, request.dateWord, request.actionWord}};
        case ControlVerb::Stop:
            return {std::string(kStopMethod), {}};
        case ControlVerb::Status:
            break;
    }
    return {std::string(kStatusMethod), {}};
}

std::optional<std::vector<std::string>> ControlWordsOf(const ControlCall& call) {
    const auto& p = call.params;
    std::vector<std::string> words;
    auto addOption = [&](std::string_view option, const std::string& value) {
        if (value.empty()) return;
        words.emplace_back(option);
        words.push_back(value);
    };
    if (call.method == kStartCount && p.size() == 2) {
        words = {std::string(kIn), p[0]};
        addOption(kAction, p[1]);
    } else if (call.method == kStartTiming && p.size() == 3) {
        words = {std::string(kAt), p[0]};
        addOption(kDate, p[1]);
        addOption(kAction, p[2]);
    } else if (call.method == kStopMethod && p.empty()) {
        words = {std::string(kStop)};
    } else if (call.method == kStatusMethod && p.empty()) {
        words = {std::string(kStatus)};
    } else {
        return std::nullopt;
    }
    return words;
}

}  // namespace dormivo
