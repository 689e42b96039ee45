// SPDX-License-Identifier: MIT
// Other processes of the machine: found by id or by name, and one of them
// watched until it ends. The watch never polls: the system tells the event
// loop. Nothing here signals a process, so one of another user may be
// watched as well.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dormivo::os {

struct ProcessEntry {
    std::int64_t pid = 0;
    // The name the process table shows (Linux: at most 15 bytes; Windows:
    // the executable's file name).
    std::string name;
};

class ProcessWatch {
public:
    virtual ~ProcessWatch() = default;

    // The process with this id; nothing when none runs.
    virtual std::optional<ProcessEntry> Find(std::int64_t pid) = 0;
    // Every process whose name is exactly this one (Linux as pgrep -x
    // matches; Windows with or without ".exe", letter case ignored),
    // this program excepted.
    virtual std::vector<ProcessEntry> FindNamed(const std::string& name) = 0;
    // Watches the process: ended runs once, from the event loop, when it
    // ends. A new watch replaces the last. False when the process cannot be
    // watched (it has ended, or the system refuses).
    virtual bool Watch(std::int64_t pid, std::function<void()> ended) = 0;
    // Drops the watch, if any: ended will not run.
    virtual void Cancel() = 0;
};

}  // namespace dormivo::os
