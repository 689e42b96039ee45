// A language file: an INI file read with the profile rules, section
// "Language". It may be UTF-8 (with or without a byte-order mark) or UTF-16
// with a byte-order mark, in either byte order.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/file_system.h"
#include "storage/profile_text.h"

namespace dormivo {

inline constexpr const char* kLanguageSection = "Language";

// The file's text as UTF-8: UTF-16 after its byte-order mark is converted,
// an unpaired surrogate or a last odd byte becoming U+FFFD; any other
// bytes are returned as they are.
std::string LanguageFileText(std::string_view bytes);

class LanguageFile {
public:
    // Reads and parses the whole file once; a file that cannot be read has
    // no keys.
    LanguageFile(const std::string& path, os::FileSystem& files);

    // The key's value in section "Language", empty when it is missing. At
    // most 2047 characters, always valid UTF-8.
    std::string ReadString(const std::string& key) const;

private:
    ProfileDocument document_;
};

}  // namespace dormivo
