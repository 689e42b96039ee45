// The names of the temporary files an atomic write puts beside its target:
// "." + the target's name + ".tmp-" + three numbers joined by "-". One
// place for the pattern, so a later write can tell its own leftovers (from
// a process that was killed mid-write) from anybody else's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dormivo::os {

// A killed write's temporary file older than this is removed by the next write.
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

}  // namespace dormivo::os
