// SPDX-License-Identifier: MIT
#include "platform/os/linux/linux_process_watch.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <fstream>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434  // the same number on every architecture
#endif

namespace dormivo::os {

namespace {

// The process table also holds entries such as "self" and "meminfo"; only names made wholly of
// digits are process ids. The empty text needs its own test, as the loop would let it pass.
bool AllDigits(const char* text) {
    if (!*text) return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

}  // namespace

LinuxProcessWatch::LinuxProcessWatch(std::string procRoot) : procRoot_(std::move(procRoot)) {}

LinuxProcessWatch::~LinuxProcessWatch() { Cancel(); }

std::optional<ProcessEntry> LinuxProcessWatch::Find(std::int64_t pid) {
    if (pid <= 0) return std::nullopt;
    std::ifstream comm(procRoot_ + "/" + std::to_string(pid) + "/comm");
    std::string name;
    // A process that has ended leaves no comm to read and gives nothing. getline drops the newline
    // after the name, which would spoil FindNamed's exact comparison.
    if (!comm || !std::getline(comm, name)) return std::nullopt;
    return ProcessEntry{pid, name};
}

std::vector<ProcessEntry> LinuxProcessWatch::FindNamed(const std::string& name) {
    std::vector<ProcessEntry> found;
    DIR* folder = ::opendir(procRoot_.c_str());
    if (!folder) return found;
    const std::int64_t self = ::getpid();
    while (const dirent* entry = ::readdir(folder)) {
        if (!AllDigits(entry->d_name)) continue;
        const std::int64_t pid = std::stoll(entry->d_name);
        if (pid == self) continue;
        // The process may have ended since its folder was listed; Find then gives nothing and the
        // entry is skipped.
        if (auto process = Find(pid); process && process->name == name) found.push_back(*process);
    }
    ::closedir(folder);
    return found;
}

bool LinuxProcessWatch::Watch(std::int64_t pid, std::function<void()> ended) {
    // The old watch goes first, so it is lost even when the new one fails.
    Cancel();
    const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U);
    if (fd < 0) return false;
    pidfd_ = static_cast<int>(fd);
    notifier_ = std::make_unique<QSocketNotifier>(pidfd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this, ended = std::move(ended)] {
                         // Once: the descriptor stays readable.
                         notifier_->setEnabled(false);
                         // Copied and cancelled before it runs, so ended may itself call Watch
                         // without the new watch being dropped afterwards.
                         const auto run = ended;
                         Cancel();
                         run();
                     });
    return true;
}

void LinuxProcessWatch::Cancel() {
    if (notifier_) {
        notifier_->setEnabled(false);
        // Cancel also runs inside the notifier's own signal, where deleting it at once would
        // destroy the lambda still executing.
        notifier_.release()->deleteLater();
    }
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
}

}  // namespace dormivo::os
