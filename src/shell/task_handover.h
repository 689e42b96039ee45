// SPDX-License-Identifier: MIT
// A running task handed from a program that an installer ends (an upgrade)
// to the program that follows it: one line of text written at the end and
// read back at the start, turned into the verb words that set the task
// again. The line counts seconds since 1970 UTC. A task at a date and time comes back as that date and time; a
// count comes back as the seconds still left of it, so its target second
// stays the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dormivo {

// The line for the task the status (RemoteControl::StatusJson) describes;
// nothing when no task runs.
std::optional<std::string> TaskHandoverLine(const std::string& statusJson);

// The verb words that take the task up at nowUtcMs (the clock's real
// instant, read just before the words are carried out); nothing for a daily
// task (the settings file brings it back), for a line of another form and for a count whose target
// passed more than a minute ago (a task comes due at most 60 s late).
std::optional<std::vector<std::string>> TaskHandoverWords(const std::string& line,
                                                          std::int64_t nowUtcMs);

}  // namespace dormivo
