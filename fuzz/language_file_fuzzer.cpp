// Fuzz target for the language-file reader: any bytes as a language file,
// raw, after a UTF-8 byte-order mark, or as UTF-16 in either byte order.
// The text must come out as valid UTF-8 whatever the UTF-16 held, decode
// the same after a round trip, and every value read must be valid UTF-8 of
// at most 2047 characters on one line, without NUL.
// Input: one mode byte (bits 0-1 the encoding, bit 2 a "[Language]" header
// and the start of a key line put in front), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "lang/language_file.h"
#include "storage/profile_text.h"

namespace {

constexpr const char* kKeys[] = {"Fmain.Caption", "fmain.CAPTION", "Fmain.BStart.Caption",
                                 "FAbout.BtnClose.Caption", "Fmain.TntStatusBar1.SimpleText"};
constexpr std::string_view kHeader = "[Language]\r\nFmain.Caption=";

// The UTF-16 form of valid UTF-8, with a byte-order mark.
std::string ToUtf16(std::string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto put = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code = code << 6 | (text[i + k] & 0x3F);
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
        i += length;
    }
    return out;
}

class OneFile : public dormivo::os::FileSystem {
public:
    explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
    bool DirectoryExists(const std::string&) override { return false; }
    std::uint32_t MakeDirectory(const std::string&) override {
        return dormivo::os::kErrorAccessDenied;
    }
    bool FileExists(const std::string&) override { return true; }
    bool RemoveFile(const std::string&) override { return false; }
    dormivo::os::ReadStatus ReadFileBytes(const std::string&, std::string& bytes) override {
        bytes = bytes_;
        return dormivo::os::ReadStatus::Ok;
    }
    bool WriteFileAtomically(const std::string&, std::string_view) override { return false; }

private:
    std::string bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned mode = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view header = mode & 4 ? kHeader : std::string_view();
    const unsigned encoding = mode & 3;

    std::string bytes;
    if (encoding < 2) {
        bytes = std::string(encoding == 1 ? "\xEF\xBB\xBF" : "") + std::string(header) +
                std::string(rest);
    } else {
        bytes = ToUtf16(header, encoding == 3);
        bytes += rest;
    }

    const std::string text = dormivo::LanguageFileText(bytes);
    std::size_t chars = 0;
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (bigEndian || bytes.starts_with("\xFF\xFE")) {  // also raw bytes that start so
        Check(IsValidUtf8(text, chars));
        // Decoding is stable: the text's own UTF-16 decodes to the text.
        Check(dormivo::LanguageFileText(ToUtf16(text, bigEndian)) == text);
    } else {
        Check(text == bytes);
    }

    OneFile files(bytes);
    const dormivo::LanguageFile file("Japanese.ini", files);
    for (const char* key : kKeys) {
        const std::string value = file.ReadString(key);
        Check(IsValidUtf8(value, chars));
        Check(chars <= dormivo::kMaxProfileValueLength);
        Check(value.find_first_of(std::string_view("\n\0", 2)) == std::string::npos);
    }
    return 0;
}
