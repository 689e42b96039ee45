// SPDX-License-Identifier: MIT
// The verbs that drive the program from outside (a script, a fleet engine,
// a second start of the program): their words, their grammar and the exit
// statuses they answer with. Every transport carries these words as they
// are and every caller reads the same answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/daily_rule.h"
#include "shell/verb_table.h"

namespace dormivo {

// What a verb answers with, as the exit status of the program that sent it.
enum ControlStatus : int {
    kControlDone = 0,
    kControlUsageError = 2,
    kControlNoInstance = 3,
    kControlRefused = 4,
};

enum class ControlVerb { Count, Timing, Stop, Status, WhenEnds };

struct ControlDate {
    int year = 0, month = 0, day = 0;
};

// A request whose words are well formed. Values the window's fields would
// refuse (an hour of 25, 30 February) are still possible: see RefusalOf.
struct ControlRequest {
    ControlVerb verb = ControlVerb::Status;
    // Count: how many of which item of the unit list.
    std::int32_t count = 0;
    int unitIndex = 0;
    // Timing: the hour and minute fields, and the date picker's day
    // (today when none is given).
    int hour = 0, minute = 0;
    std::optional<ControlDate> date;
    // Timing: repeated on these days.
    bool daily = false;
    WeekDays days = kEveryDay;
    // WhenEnds: the process, a PID or a program's name (amountWord).
    // An index into ControlActionWords(); none keeps the selected action.
    std::optional<int> action;
    // The words as given: the duration, the time or the process, the date,
    // the days, the action (empty when not given).
    std::string amountWord, dateWord, daysWord, actionWord;
};

// A request, or the one-line usage message that names the bad word.
struct ParsedControl {
    std::optional<ControlRequest> request;
    std::string error;
};

// The action words, in the order of the action radios.
const std::vector<std::string_view>& ControlActionWords();

// The table's option a word names ("--in" or "--in=30m"), or null.
const OptionSpec* OptionNamed(std::string_view word);

// Whether the words (the command line without the program's path) hold a
// verb before any "--".
bool IsControlCommandLine(const std::vector<std::string>& arguments);

// Reads one verb and its options in any order, GNU style ("--in 30m" or
// "--in=30m"; "--" ends the options): "--in DURATION [--action A]",
// "--at HH:MM [--date YYYY-MM-DD | --daily [--days DAYS]] [--action A]",
// "--when-ends PID|NAME [--action A]", "--stop" or "--status".
ParsedControl ParseControlVerbs(const std::vector<std::string>& arguments);

// The window's answer to values its fields do not take, or nothing.
std::optional<std::string> RefusalOf(const ControlRequest& request);

// The request as a call of a method of the program's message-bus interface
// (StartCount(duration, action), StartTiming(time, date, action),
// StartDaily(time, days, action), StartWhenEnds(process, action), Stop(),
// Status(); an empty word means "not given"), and back to the verb words.
struct ControlCall {
    std::string method;
    std::vector<std::string> params;
};
ControlCall ControlCallOf(const ControlRequest& request);
// The request's words in their usual order ("--in 30m --action lock").
std::vector<std::string> ControlWordsOf(const ControlRequest& request);
// Nothing for a method that is not one of the six or a wrong number of
// parameters.
std::optional<std::vector<std::string>> ControlWordsOf(const ControlCall& call);

}  // namespace dormivo
