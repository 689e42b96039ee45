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
#include <vector>

#include "fuzz_checks.h"
#include "storage/ini_file.h"
#include "storage/profile_text.h"
#include "storage/settings_keys.h"

namespace {

constexpr const auto& kKeys = dormivo::settings_keys::kNamesInWriteOrder;
constexpr const char* kValues[] = {"", "0", "22", "-1", "0x1F", "abc def", "\"q\" x", "时间"};
constexpr const char* kDefault =
    "\x01"
    "default";

// Each key of the text, read through one parse, as a load does.
std::vector<std::string> ReadAll(std::string_view text, const char* section) {
    const dormivo::ProfileDocument document{std::string(text)};
    std::vector<std::string> values;
    for (const char* key : kKeys) values.push_back(document.ReadString(section, key, kDefault));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The section's name in its own letter case or in upper case.
    const char* section = data[0] & 0x80 ? "SET" : dormivo::settings_keys::kSection;
    const char* key = kKeys[data[0] % std::size(kKeys)];
    const char* value = kValues[data[1] % std::size(kValues)];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    const std::vector<std::string> before = ReadAll(text, section);
    for (const std::string& value : before) {
        std::size_t chars = 0;
        Check(IsValidUtf8(value, chars));
        Check(chars <= dormivo::kMaxProfileValueLength);
        Check(value.find('\0') == std::string::npos);
    }
    // The one-key read finds what the parsed document finds.
    const std::size_t chosen = data[0] % std::size(kKeys);
    Check(dormivo::ProfileReadString(text, section, key, kDefault) == before[chosen]);

    const std::string written = dormivo::ProfileWriteString(text, section, key, value);
    Check(dormivo::ProfileWriteString(written, section, key, value) == written);
    const std::vector<std::string> after = ReadAll(written, section);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        Check(after[k] == (k == chosen ? std::string(value) : before[k]));
    }
    return 0;
}
