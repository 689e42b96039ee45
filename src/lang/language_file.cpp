/*
 * Decodes a language file's bytes to UTF-8 and parses them once, in the constructor; key lookups
 * are then answered from the parsed document.
 */
#include "lang/language_file.h"

#include "platform/rtl/utf8.h"
#include "storage/profile_text.h"

namespace dormivo {

std::string LanguageFileText(std::string_view bytes) {
    // The mark is cut off before the conversion, whose second argument is true for big-endian
    // input.
    if (bytes.starts_with("\xFF\xFE")) return Utf8FromUtf16Bytes(bytes.substr(2), false, false);
    if (bytes.starts_with("\xFE\xFF")) return Utf8FromUtf16Bytes(bytes.substr(2), true, false);
    return std::string(bytes);
}

LanguageFile::LanguageFile(const std::string& path, os::FileSystem& files) {
    std::string bytes;
    if (files.ReadFileBytes(path, bytes) == os::ReadStatus::Ok)
        document_ = ProfileDocument(LanguageFileText(bytes));
}

std::string LanguageFile::ReadString(const std::string& key) const {
    return document_.ReadString(kLanguageSection, key, std::string());
}

}  // namespace dormivo
