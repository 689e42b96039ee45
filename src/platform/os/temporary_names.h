// The names of the temporary files an atomic write puts beside its target:
// "." + the target's name + ".tmp-" + three numbers joined by "-". One
// place for the pattern, so a later write can tell its own leftovers (from
// a process that was killed mid-write) from anybody else's files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dormivo::os {

// A killed write's temporary file is removed by the next write once its
// writer (the first number, a process id) no longer runs, or in any case
// once it is older than this (the id may have been reused since).
inline constexpr int kStaleTemporarySeconds = 60;

inline std::string TemporaryPrefix(std::string_view target) {
    std::string prefix(".");
    prefix.append(target).append(".tmp-");
    return prefix;
}

inline std::string TemporaryName(std::string_view target, std::uint64_t a, std::uint64_t b,
                                 std::uint64_t c) {
    std::string name = TemporaryPrefix(target);
    name.append(std::to_string(a)).append("-").append(std::to_string(b));
    name.append("-").append(std::to_string(c));
    return name;
}

// True when name has the form TemporaryName(target, ...) gives.
inline bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    const std::string prefix = TemporaryPrefix(target);
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    for (int number = 0; number < 3; ++number) {
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        if (digits == 0) return false;
        name.remove_prefix(digits);
        if (number < 2) {
            if (!name.starts_with('-')) return false;
            name.remove_prefix(1);
        }
    }
    return name.empty();
}

// The process id in a name of the form TemporaryName(target, ...) gives.
inline std::optional<std::uint64_t> TemporaryWriterOf(std::string_view name,
                                                      std::string_view target) {
    if (!IsTemporaryNameOf(name, target)) return std::nullopt;
    name.remove_prefix(TemporaryPrefix(target).size());
    std::uint64_t pid = 0;
    for (char c : name.substr(0, name.find('-'))) {
        if (pid > (UINT64_MAX - 9) / 10) return std::nullopt;
        pid = pid * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return pid;
}

}  // namespace dormivo::os
