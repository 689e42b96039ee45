// An INI file object with the profile rules: each read looks at the file as
// it is, each write changes the file at once. Writes replace the file
// atomically, so a crash leaves the file as it was before or after that
// one key, never torn.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/file_system.h"
#include "platform/rtl/exceptions.h"

namespace dormivo {

// A key could not be written: "Unable to write to <file>".
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

class TTntIniFile {
public:
    // Remembers the path; touches no file.
    TTntIniFile(std::string fileName, os::FileSystem& files);

    const std::string& FileName() const { return fileName_; }

    // Never fail: a missing or unreadable file, section or key gives the default.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal, or hexadecimal after "$", "x" or "0x", with an optional sign;
    // anything else, or a decimal outside 32 bits, gives the default.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    // An integer: 0 is false, any other true; no integer gives the default.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // EIniFileException when the file cannot be written; an existing file
    // then keeps its content.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    std::string fileName_;
    os::FileSystem& files_;
};

// The integer conversion of ReadInteger on a text.
std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue);

}  // namespace dormivo
