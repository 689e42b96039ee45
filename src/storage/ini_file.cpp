#include "storage/ini_file.h"

#include "schedule/date_time.h"
#include "storage/profile_text.h"

namespace dormivo {

std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

TTntIniFile::TTntIniFile(std::string fileName, os::FileSystem& files)
    : fileName_(std::move(fileName)), files_(files) {}

std::string TTntIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    std::string text;
    if (files_.ReadFileBytes(fileName_, text) != os::ReadStatus::Ok) return defaultValue;
    return ProfileReadString(text, section, key, defaultValue);
}

std::int32_t TTntIniFile::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue) const {
    return StrToIntDef(ReadString(section, key, std::string()), defaultValue);
}

bool TTntIniFile::ReadBool(const std::string& section, const std::string& key,
                           bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TTntIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    std::string text;
    // A file that is there but cannot be read is not replaced by one key.
    const os::ReadStatus read = files_.ReadFileBytes(fileName_, text);
    if (read == os::ReadStatus::Failed ||
        !files_.WriteFileAtomically(fileName_, ProfileWriteString(text, section, key, value))) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
}

void TTntIniFile::WriteInteger(const std::string& section, const std::string& key,
                               std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TTntIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace dormivo
