// SPDX-License-Identifier: MIT
// Processes on Linux: names from /proc/PID/comm, the watch a pidfd (Linux
// 5.3 and later) that the event loop's socket notifier hears become
// readable when the process ends.
#pragma once

#include <memory>

#include "platform/os/process_watch.h"

class QSocketNotifier;

namespace dormivo::os {

class LinuxProcessWatch final : public ProcessWatch {
public:
    // procRoot: where the process table is mounted (tests give another).
    explicit LinuxProcessWatch(std::string procRoot = "/proc");
    ~LinuxProcessWatch() override;

    std::optional<ProcessEntry> Find(std::int64_t pid) override;
    std::vector<ProcessEntry> FindNamed(const std::string& name) override;
    bool Watch(std::int64_t pid, std::function<void()> ended) override;
    void Cancel() override;

private:
    std::string procRoot_;
    int pidfd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace dormivo::os
