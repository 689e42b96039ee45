// SPDX-License-Identifier: MIT
// Processes on Windows: names from a snapshot of the process list, the
// watch a handle opened for SYNCHRONIZE only, waited on by the system's
// thread pool, which posts the end to a message-only window of the thread
// that made the watch: the message loop runs the callback.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/os/process_watch.h"

namespace dormivo::os {

class Win32ProcessWatch final : public ProcessWatch {
public:
    Win32ProcessWatch();
    ~Win32ProcessWatch() override;

    std::optional<ProcessEntry> Find(std::int64_t pid) override;
    std::vector<ProcessEntry> FindNamed(const std::string& name) override;
    bool Watch(std::int64_t pid, std::function<void()> ended) override;
    void Cancel() override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace dormivo::os
