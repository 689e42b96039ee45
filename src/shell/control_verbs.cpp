// SPDX-License-Identifier: MIT
#include "shell/control_verbs.h"

#include <array>

#include "platform/rtl/date_time.h"
#include "schedule/schedule_fields.h"
#include "shell/verb_table.h"
#include "storage/choices.h"

namespace dormivo {

namespace {

// The duration's unit words and the item of the unit list each picks
// ("分钟", "小时", "秒", "天", "周", "月", "年").
struct UnitWord {
    std::string_view word;
    int unitIndex;
};
// ReadDuration compares the whole text after the digits, so "m" and "mo" can't be confused and the
// order of the entries doesn't matter. The indexes must follow the unit list if that is reordered.
constexpr std::array<UnitWord, 7> kUnitWords{{
    {"s", 2},
    {"m", 0},
    {"h", 1},
    {"d", 3},
    {"w", 4},
    {"mo", 5},
    {"y", 6},
}};

bool AllDigits(std::string_view text) {
    // An empty text is no number: this is what turns away "h" as a duration, where no digit
    // precedes the unit.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal text of digits alone, if it is at most max.
std::optional<std::int32_t> WholeNumber(std::string_view digits, std::int32_t max) {
    if (!AllDigits(digits)) return std::nullopt;
    // Wider than the result, so that value * 10 + 9 can't overflow: before each step value is at
    // most max, which fits 32 bits.
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked at each digit, so a text of any length stops early. With max 99, "100" goes 1,
        // 10, 100 and is refused, while "007" gives 7.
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

// Splits the word at its first character that is no digit: "2h" gives count 2 and unitIndex 1.
// "30" has no unit and "1.5h" has the unit ".5h", so both fail. The request is written only on
// success.
bool ReadDuration(std::string_view word, ControlRequest& request) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    const std::string_view unit = word.substr(digits);
    for (const UnitWord& candidate : kUnitWords) {
        if (candidate.word != unit) continue;
        const auto count = WholeNumber(word.substr(0, digits), kCountRange.max);
        // No other entry can have the same unit, so a missing or too large count settles the
        // matter.
        if (!count) return false;
        request.count = *count;
        request.unitIndex = candidate.unitIndex;
        return true;
    }
    return false;
}

// H:MM or HH:MM; the values are the fields' to judge.
bool ReadTime(std::string_view word, ControlRequest& request) {
    // The length test demands exactly two characters after the colon: "7:05" has its colon at 1
    // and length 4 and passes, "7:5" has length 3 and doesn't.
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || word.size() != colon + 3)
        return false;
    // The limit of 99 only admits two digits. A time such as 99:99 gets through here and is held
    // to kHourRange and kMinuteRange in RefusalOf.
    const auto hour = WholeNumber(word.substr(0, colon), 99);
    const auto minute = WholeNumber(word.substr(colon + 1), 99);
    if (!hour || !minute) return false;
    request.hour = *hour;
    request.minute = *minute;
    return true;
}

// YYYY-MM-DD; whether the day exists is the date picker's to judge.
bool ReadDate(std::string_view word, ControlRequest& request) {
    // The length is tested first, which keeps word[4], word[7] and the substr calls below within
    // the text. "2026-2-3" fails for its 8 characters.
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') return false;
    const auto year = WholeNumber(word.substr(0, 4), 9999);
    const auto month = WholeNumber(word.substr(5, 2), 99);
    const auto day = WholeNumber(word.substr(8, 2), 99);
    if (!year || !month || !day) return false;
    request.date = ControlDate{*year, *month, *day};
    return true;
}

bool ReadAction(std::string_view word, ControlRequest& request) {
    // The action is stored as its position in kActionTypes, so reordering that list changes what a
    // stored index means.
    int index = 0;
    for (const ChoiceKind* kind : choices::kActionTypes) {
        // The check for an empty synonym matters: without it, an empty value as in "--action="
        // would match the first kind that has no synonym. Comparison is exact, including case.
        if (kind->word == word || (!kind->synonym.empty() && kind->synonym == word)) {
            request.action = index;
            return true;
        }
        ++index;
    }
    return false;
}

// The missing request is the mark of failure that ParseCommandLine tests; the message alone
// decides nothing.
ParsedControl Bad(std::string message) { return {std::nullopt, std::move(message)}; }

// Only the number of entries is used: it sizes the slots in ParseControlVerbs, which are indexed
// by OptionId. A new id must be added here too, or its slot would lie outside the array.
constexpr OptionId kAllOptions[] = {OptionId::In,     OptionId::At,      OptionId::Date,
                                    OptionId::Action, OptionId::Stop,    OptionId::Status,
                                    OptionId::Help,   OptionId::Version, OptionId::Daily,
                                    OptionId::Days,   OptionId::WhenEnds};

// A PID (digits) or a program's name as the process table shows it: no
// blank, no slash, at most 15 bytes as Linux keeps it, or an .exe name.
bool ReadProcess(std::string_view word) {
    if (word.empty() || word.size() > 255) return false;
    for (char c : word)
        if (c == '/' || c == '\\' || c == ' ' || c == '\t' || c == '\n') return false;
    // Digits alone are read as a process id and must fit a signed 32-bit number, so 4294967296 is
    // refused and not tried as a name. "7zip" has letters and counts as a name.
    if (AllDigits(word)) return WholeNumber(word, 0x7fffffff).has_value() && word != "0";
    return true;
}

}  // namespace

const std::vector<std::string_view>& ControlActionWords() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Synonyms are left out, though ReadAction accepts them.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> actionWords;
        for (const ChoiceKind* kind : choices::kActionTypes) actionWords.push_back(kind->word);
        return actionWords;
    }();
    return words;
}

// Tells whether a verb is present, not whether the line is valid: "--in=junk" gives true,
// modifiers alone give false, and so does a verb after "--".
bool IsControlCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& word : arguments) {
        if (word == kEndOfOptions) return false;
        const OptionSpec* option = OptionNamed(word);
        if (option && option->role == OptionRole::Verb) return true;
    }
    return false;
}

const OptionSpec* OptionNamed(std::string_view word) {
    // The shortest option has a letter after the dashes, so "--" itself is never looked up.
    if (word.size() < 3 || word.substr(0, 2) != kEndOfOptions) return nullptr;
    // Cuts a value off: "--in=30m" is looked up as "--in". Without "=", find gives npos and the
    // whole word remains. Names must match in full; a shortened one is unknown.
    const std::string_view name = word.substr(0, word.find('='));
    // Bound by reference because the address of the entry is returned; that of a copy would
    // dangle.
    for (const OptionSpec& option : OptionTable())
        if (option.word == name) return &option;
    return nullptr;
}

// Works in three steps: collect each option's word into its slot, check which options go together,
// then read the values. Options can thus come in any order, and a wrong combination is reported
// before a bad value. A request is returned only when every check has passed.
ParsedControl ParseControlVerbs(const std::vector<std::string>& arguments) {
    // The words of each option given, in any order; a value either after
    // "=" or as the next word.
    struct Given {
        // Kept apart from the value so that "--action=" counts as given with an empty text and is
        // reported as a bad action, not taken as left out.
        bool present = false;
        std::string value;
    };
    Given given[std::size(kAllOptions)];
    const OptionSpec* verb = nullptr;
    // The body advances next itself, since an option may use up one word or two.
    for (std::size_t next = 0; next < arguments.size();) {
        const std::string& word = arguments[next++];
        if (word == kEndOfOptions) {
            // Nothing may follow "--" once a verb is being parsed, whereas a command line without
            // options ignores such words.
            if (next < arguments.size()) return Bad("unexpected word " + Quoted(arguments[next]));
            break;
        }
        if (word.rfind(kEndOfOptions, 0) != 0) return Bad("unexpected word " + Quoted(word));
        const OptionSpec* option = OptionNamed(word);
        if (!option) return Bad("unknown option " + Quoted(word.substr(0, word.find('='))));
        // ParseCommandLine has already answered --help and --version, so this concerns only
        // callers that come here directly.
        if (option->role == OptionRole::Info) return Bad("unexpected word " + Quoted(word));
        Given& slot = given[static_cast<std::size_t>(option->id)];
        // Also catches a repeated verb, so the test for a second verb below meets only two
        // different ones.
        if (slot.present) return Bad(Quoted(option->word) + " given twice");
        slot.present = true;
        const std::size_t equals = word.find('=');
        if (option->value.empty()) {
            if (equals != std::string::npos) return Bad(Quoted(option->word) + " takes no value");
        } else if (equals != std::string::npos) {
            // Splits at the first "=" only: "--when-ends=a=b" has the value "a=b".
            slot.value = word.substr(equals + 1);
        } else {
            if (next == arguments.size()) return Bad(Quoted(option->word) + " needs a value");
            // The next word is the value whatever it looks like: "--in --stop" ends as bad
            // duration '--stop', not as two verbs.
            slot.value = arguments[next++];
        }
        if (option->role != OptionRole::Verb) continue;
        if (verb)
            return Bad("one verb at a time: " + Quoted(verb->word) + " and " +
                       Quoted(option->word));
        verb = option;
    }
    // Reached with modifiers alone or with no words at all.
    if (!verb) return Bad("no verb given: --in, --at, --when-ends, --stop or --status");
    const Given& date = given[static_cast<std::size_t>(OptionId::Date)];
    const Given& daily = given[static_cast<std::size_t>(OptionId::Daily)];
    const Given& days = given[static_cast<std::size_t>(OptionId::Days)];
    const Given& action = given[static_cast<std::size_t>(OptionId::Action)];
    ControlRequest request;
    switch (verb->id) {
        case OptionId::In:
            request.verb = ControlVerb::Count;
            break;
        case OptionId::At:
            request.verb = ControlVerb::Timing;
            break;
        case OptionId::Stop:
            request.verb = ControlVerb::Stop;
            break;
        case OptionId::WhenEnds:
            request.verb = ControlVerb::WhenEnds;
            break;
        // Only options of the Verb role get here, and --status is the one without a case. A
        // further verb needs its own case, or it would be taken for a status request.
        default:
            request.verb = ControlVerb::Status;
            break;
    }
    const bool starts = request.verb == ControlVerb::Count || request.verb == ControlVerb::Timing ||
                        request.verb == ControlVerb::WhenEnds;
    if (date.present && request.verb != ControlVerb::Timing)
        return Bad(Quoted(OptionOf(OptionId::Date).word) + " goes only with --at");
    if (daily.present && request.verb != ControlVerb::Timing)
        return Bad(Quoted(OptionOf(OptionId::Daily).word) + " goes only with --at");
    if (daily.present && date.present)
        return Bad(Quoted(OptionOf(OptionId::Date).word) + " does not go with --daily");
    // Comes after the check of --daily against --at, so "--in 30m --daily --days mon" is told
    // about --daily first.
    if (days.present && !daily.present)
        return Bad(Quoted(OptionOf(OptionId::Days).word) + " goes only with --daily");
    if (action.present && !starts)
        return Bad(Quoted(OptionOf(OptionId::Action).word) +
                   " goes only with --in, --at or --when-ends");
    // Stop and status are complete at this point: they have no amount, and the checks above have
    // excluded every modifier.
    if (!starts) return {request, {}};
    // The words are kept as typed beside the values read from them, because ControlCallOf and
    // ControlWordsOf build their output from the words.
    request.amountWord = given[static_cast<std::size_t>(verb->id)].value;
    if (request.verb == ControlVerb::Count && !ReadDuration(request.amountWord, request))
        return Bad("bad duration " + Quoted(request.amountWord) +
                   ": a whole number with s, m, h, d, w, mo or y (e.g. 45s, 30m, 2h)");
    if (request.verb == ControlVerb::Timing && !ReadTime(request.amountWord, request))
        return Bad("bad time " + Quoted(request.amountWord) + ": HH:MM (e.g. 22:30)");
    if (request.verb == ControlVerb::WhenEnds && !ReadProcess(request.amountWord))
        return Bad("bad process " + Quoted(request.amountWord) +
                   ": a process id or a program's name");
    request.daily = daily.present;
    if (days.present) {
        const auto parsedDays = ParseWeekDays(days.value);
        if (!parsedDays)
            return Bad("bad days " + Quoted(days.value) +
                       ": mon, tue, wed, thu, fri, sat, sun, with ',' and ranges (e.g. mon-fri)");
        request.days = *parsedDays;
        // ControlWordsOf repeats this text as given, while ControlCallOf writes the parsed days
        // out anew with WeekDaysText.
        request.daysWord = days.value;
    }
    if (date.present) {
        request.dateWord = date.value;
        if (!ReadDate(date.value, request))
            return Bad("bad date " + Quoted(date.value) + ": YYYY-MM-DD (e.g. 2026-12-24)");
    }
    if (action.present) {
        request.actionWord = action.value;
        if (!ReadAction(action.value, request))
            return Bad("bad action " + Quoted(action.value) + ": one of " +
                       JoinedWords(ControlActionWords()));
    }
    return {request, {}};
}

// The second stage after parsing: the form was right, and now the values are judged. Only a timing
// request can be refused here; for the others nothing is returned without a look at their fields.
std::optional<std::string> RefusalOf(const ControlRequest& request) {
    if (request.verb != ControlVerb::Timing) return std::nullopt;
    const bool hourTaken = request.hour >= kHourRange.min && request.hour <= kHourRange.max;
    const bool minuteTaken =
        request.minute >= kMinuteRange.min && request.minute <= kMinuteRange.max;
    // Needed only as the place TryEncodeDate writes to; its success is what counts. A request
    // without a date passes.
    TDateTime day = 0;
    const bool dateTaken = !request.date || TryEncodeDate(request.date->year, request.date->month,
                                                          request.date->day, day);
    if (hourTaken && minuteTaken && dateTaken) return std::nullopt;
    return std::string(kInvalidTimeMessage);
}

namespace {
// The reverse of the switch in ParseControlVerbs, so both must learn of a new verb. With no
// default, a compiler that checks enum switches can point out a missing one.
OptionId VerbOption(ControlVerb verb) {
    switch (verb) {
        case ControlVerb::Count:
            return OptionId::In;
        case ControlVerb::Timing:
            return OptionId::At;
        case ControlVerb::Stop:
            return OptionId::Stop;
        case ControlVerb::WhenEnds:
            return OptionId::WhenEnds;
        case ControlVerb::Status:
            break;
    }
    return OptionId::Status;
}
}  // namespace

// Parameters go by position, so one that was not given is sent as an empty text: --at 22:30 alone
// becomes "22:30", "", "". ControlWordsOf for a call counts on these lengths and drops the empty
// ones.
ControlCall ControlCallOf(const ControlRequest& request) {
    const std::string member(OptionOf(VerbOption(request.verb)).busMember);
    switch (request.verb) {
        case ControlVerb::Count:
            return {member, {request.amountWord, request.actionWord}};
        case ControlVerb::Timing:
            // A daily task has its own member, with the days where the date would be; parsing has
            // already ruled out having both.
            if (request.daily)
                return {std::string(kStartDailyMember),
                        {request.amountWord, WeekDaysText(request.days), request.actionWord}};
            return {member, {request.amountWord, request.dateWord, request.actionWord}};
        case ControlVerb::WhenEnds:
            return {member, {request.amountWord, request.actionWord}};
        case ControlVerb::Stop:
        case ControlVerb::Status:
            break;
    }
    return {member, {}};
}

// Rebuilds a command line that ParseControlVerbs reads back to the same request. Values are
// separate words, never joined with "=".
std::vector<std::string> ControlWordsOf(const ControlRequest& request) {
    std::vector<std::string> words{std::string(OptionOf(VerbOption(request.verb)).word)};
    if (request.verb != ControlVerb::Stop && request.verb != ControlVerb::Status)
        words.push_back(request.amountWord);
    auto addOption = [&](OptionId option, const std::string& value) {
        // An empty text means that the option was not given; writing it out would make the parser
        // report a bad value.
        if (value.empty()) return;
        words.emplace_back(OptionOf(option).word);
        words.push_back(value);
    };
    addOption(OptionId::Date, request.dateWord);
    if (request.daily) {
        // Added directly, because --daily has no value and addOption would leave it out.
        words.emplace_back(OptionOf(OptionId::Daily).word);
        addOption(OptionId::Days, request.daysWord);
    }
    addOption(OptionId::Action, request.actionWord);
    return words;
}

// Undoes ControlCallOf. The member's name and the number of parameters must both fit; their
// contents pass unchecked and are left to whoever parses the words.
std::optional<std::vector<std::string>> ControlWordsOf(const ControlCall& call) {
    const auto& p = call.params;
    std::vector<std::string> words;
    auto addOption = [&](OptionId option, const std::string& value) {
        if (value.empty()) return;
        words.emplace_back(OptionOf(option).word);
        words.push_back(value);
    };
    auto is = [&](OptionId id) { return call.method == OptionOf(id).busMember; };
    if (is(OptionId::In) && p.size() == 2) {
        // The amount is kept even when empty, so that parsing reports a bad duration instead of
        // taking the next option for the value.
        words = {std::string(OptionOf(OptionId::In).word), p[0]};
        addOption(OptionId::Action, p[1]);
    } else if (is(OptionId::At) && p.size() == 3) {
        words = {std::string(OptionOf(OptionId::At).word), p[0]};
        addOption(OptionId::Date, p[1]);
        addOption(OptionId::Action, p[2]);
    } else if (call.method == kStartDailyMember && p.size() == 3) {
        // --daily has no member of its own to match, so it is put back here; without it the parser
        // would refuse --days.
        words = {std::string(OptionOf(OptionId::At).word), p[0],
                 std::string(OptionOf(OptionId::Daily).word)};
        addOption(OptionId::Days, p[1]);
        addOption(OptionId::Action, p[2]);
    } else if (is(OptionId::WhenEnds) && p.size() == 2) {
        words = {std::string(OptionOf(OptionId::WhenEnds).word), p[0]};
        addOption(OptionId::Action, p[1]);
    } else if (is(OptionId::Stop) && p.empty()) {
        words = {std::string(OptionOf(OptionId::Stop).word)};
    } else if (is(OptionId::Status) && p.empty()) {
        words = {std::string(OptionOf(OptionId::Status).word)};
    } else {
        // An unknown member and a known one with the wrong number of parameters end alike, so no
        // parameter is read outside the list.
        return std::nullopt;
    }
    return words;
}

}  // namespace dormivo
