// Fuzz target for the settings-file reader: any bytes as set.ini. Every key
// must read as valid UTF-8 of at most 2047 characters without NUL, and a
// write must read back, leave the other keys as they were and be idempotent.
// Input: one byte choosing the key (and the section's letter case), one
// choosing the value written, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "storage/ini_file.h"
#include "storage/profile_text.h"

namespace {

constexpr const char* kKeys[] = {"Hour",      "Minute",       "Unit",    "Count",  "Timing",
                                 "TimeCount", "ShutDown",     "LogOff",  "ReBoot", "Hibernation",
                                 "Lock",      "CloseMonitor", "ShowHint"};
constexpr const char* kValues[] = {"", "0", "22", "-1", "0x1F", "abc def", "\"q\" x", "时间"};
constexpr const char* kDefault =
    "\x01"
    "default";

std::string Read(std::string_view text, const char* section, const char* key) {
    return dormivo::ProfileReadString(text, section, key, kDefault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char* section = data[0] & 0x80 ? "SET" : "set";
    const char* key = kKeys[data[0] % std::size(kKeys)];
    const char* value = kValues[data[1] % std::size(kValues)];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::string before[std::size(kKeys)];
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        before[k] = Read(text, section, kKeys[k]);
        std::size_t chars = 0;
        Check(IsValidUtf8(before[k], chars));
        Check(chars <= dormivo::kMaxProfileValueLength);
        Check(before[k].find('\0') == std::string::npos);
        dormivo::StrToIntDef(before[k], 0);
    }

    const std::string written = dormivo::ProfileWriteString(text, section, key, value);
    Check(Read(written, section, key) == value);
    Check(dormivo::ProfileWriteString(written, section, key, value) == written);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        if (kKeys[k] != key) Check(Read(written, section, kKeys[k]) == before[k]);
    }
    return 0;
}
