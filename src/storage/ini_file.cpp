/*
 * Keeps a settings file as a ProfileDocument in memory. Every read and write first goes through
 * Load, which reads the file once and notes its encoding and read status. The typed methods turn
 * their values into text and share ReadString and WriteString. UpdateFile uses the noted status to
 * decide whether it may replace the file, and EncodedText to restore the encoding.
 */
#include "storage/ini_file.h"

#include "platform/rtl/int_text.h"
#include "platform/rtl/utf8.h"

namespace dormivo {

TTntIniFile::TTntIniFile(std::string fileName, os::FileSystem& files)
    : fileName_(std::move(fileName)), files_(files) {}

void TTntIniFile::Load() const {
    if (loaded_) return;
    // Set before the read, so a failed read is not tried again; its status stays for UpdateFile.
    // The document is then empty: reads give defaults and writes still collect in memory.
    loaded_ = true;
    std::string bytes;
    readStatus_ = files_.ReadFileBytes(fileName_, bytes);
    if (readStatus_ != os::ReadStatus::Ok) return;
    std::string_view body(bytes);
    if (body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF")) {
        const bool bigEndian = body[0] == '\xFE';
        encoding_ = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        body.remove_prefix(2);
        // UTF-16 units take two bytes, so a single last byte cannot be converted. It is set aside
        // here and EncodedText puts it back at the end.
        if (body.size() % 2 != 0) {
            oddByte_ = std::string(body.substr(body.size() - 1));
            body.remove_suffix(1);
        }
        // Lone surrogates are kept, so that the other lines go back unchanged.
        document_ = ProfileDocument(Utf8FromUtf16Bytes(body, bigEndian, true));
    } else {
        // A UTF-8 byte-order mark stays in the text; the document skips it when it looks for
        // lines.
        document_ = ProfileDocument(std::move(bytes));
    }
}

std::string TTntIniFile::EncodedText() const {
    if (encoding_ == Encoding::Bytes) return document_.Text();
    const bool bigEndian = encoding_ == Encoding::Utf16Be;
    // Undoes Load's steps in order: the mark it removed, the text in the same byte order, then the
    // odd byte if there was one.
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16BytesFromUtf8(document_.Text(), bigEndian) +
           oddByte_;
}

std::string TTntIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    Load();
    return document_.ReadString(section, key, defaultValue);
}

std::int32_t TTntIniFile::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue) const {
    return StrToIntDef(ReadString(section, key, std::string()), defaultValue);
}

bool TTntIniFile::ReadBool(const std::string& section, const std::string& key,
                           bool defaultValue) const {
    // The default passes through as 1 or 0, so a missing key gives back the same bool.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TTntIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    Load();
    document_.WriteString(section, key, value);
}

void TTntIniFile::WriteInteger(const std::string& section, const std::string& key,
                               std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TTntIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TTntIniFile::UpdateFile() {
    Load();
    // Without a written key nothing is saved, so merely reading settings never creates a missing
    // file.
    if (!document_.Changed()) return;
    // A file that is there but was not read is not replaced by our keys alone.
    if (readStatus_ == os::ReadStatus::TooLarge) {
        throw EIniFileException("Unable to write to " + fileName_ + " (it is larger than " +
                                std::to_string(os::kMaxReadBytes >> 20) +
                                " MB, so it was not read and is left as it is)");
    }
    // After a failed read the || stops before the write is tried. NotFound passes, which is how a
    // new file comes into being.
    if (readStatus_ == os::ReadStatus::Failed ||
        !files_.WriteFileAtomically(fileName_, EncodedText())) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
}

}  // namespace dormivo
