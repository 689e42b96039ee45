// An INI file object with the profile rules. The file is read once, at the
// first read or write; writes change the text in memory and UpdateFile puts
// them into the file in one atomic replace, so a crash leaves the old or the
// new file, never a torn one, and a large file is not read again per key.
// A file in UTF-16 with a byte-order mark (either byte order) is read and
// written back in UTF-16; any other file as UTF-8 bytes; a new file is
// ANSI text with CR LF line ends.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/file_system.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_text.h"
#include "storage/profile_text.h"

namespace dormivo {

// The file could not be written: "Unable to write to <file>".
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

    // Change the key in memory; reads see it at once, the file at UpdateFile.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // Replaces the file with the written keys in one step; nothing when no
    // key was written. EIniFileException when the file cannot be written or
    // was there but could not be read; the file then keeps its old content.
    void UpdateFile();

private:
    enum class Encoding { Bytes, Utf16Le, Utf16Be };

    void Load() const;
    std::string EncodedText() const;

    std::string fileName_;
    os::FileSystem& files_;
    mutable bool loaded_ = false;
    mutable os::ReadStatus readStatus_ = os::ReadStatus::NotFound;
    mutable Encoding encoding_ = Encoding::Bytes;
    // An odd last byte of a UTF-16 file, kept as it was.
    mutable std::string oddByte_;
    mutable ProfileDocument document_;
};

}  // namespace dormivo
