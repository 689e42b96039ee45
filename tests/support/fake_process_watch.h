// Processes for tests: a table the test fills, and a watch it ends by hand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process_watch.h"

namespace dormivo::test {

class FakeProcessWatch : public os::ProcessWatch {
public:
    std::vector<os::ProcessEntry> processes;
    std::optional<std::int64_t> watched;

    std::optional<os::ProcessEntry> Find(std::int64_t pid) override {
        for (const auto& process : processes)
            if (process.pid == pid) return process;
        return std::nullopt;
    }
    std::vector<os::ProcessEntry> FindNamed(const std::string& name) override {
        std::vector<os::ProcessEntry> found;
        for (const auto& process : processes)
            if (process.name == name) found.push_back(process);
        return found;
    }
    bool Watch(std::int64_t pid, std::function<void()> ended) override {
        if (!Find(pid)) return false;
        watched = pid;
        ended_ = std::move(ended);
        return true;
    }
    void Cancel() override {
        watched.reset();
        ended_ = nullptr;
    }
    // The watched process ends: the event loop hears of it.
    void End() {
        auto ended = std::move(ended_);
        Cancel();
        if (ended) ended();
    }

private:
    std::function<void()> ended_;
};

}  // namespace dormivo::test
