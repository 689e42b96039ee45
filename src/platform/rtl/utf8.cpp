/*
 * Converts between UTF-8 and UTF-16, held as byte pairs or wide characters, and cuts UTF-8 text
 * between characters. The conversions from UTF-8 step through the text with DecodeAt, which
 * reports a length of at least one byte even for broken input, so their loops always advance. The
 * conversions to UTF-8 share AppendUtf8FromUnits, which joins surrogate pairs. DecodeAt and
 * AppendUtf8 let surrogates through, and the code around them decides whether to keep or replace
 * them.
 */
#include "platform/rtl/utf8.h"

namespace dormivo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Does not check the code, so callers must keep it at or below 0x10FFFF. U+20AC, for example,
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// A character as one UTF-16 unit or a pair of surrogates.
template <typename AppendUnitTo>
void AppendUtf16(char32_t code, AppendUnitTo appendUnit) {
    if (code < 0x10000) {
        appendUnit(code);
    } else {
        // The upper ten bits go into the first surrogate and the lower ten into the second:
        // U+1F600 less 0x10000 is 0xF600, which gives D83D and DE00.
        appendUnit(0xD800 + ((code - 0x10000) >> 10));
        appendUnit(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
}

// count UTF-16 units, unitAt(i) giving each, as UTF-8: a pair of
// surrogates is one character.
template <typename UnitAt>
void AppendUtf8FromUnits(std::string& out, std::size_t count, UnitAt unitAt,
                         bool keepLoneSurrogates) {
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        // A high surrogate that is last, or is not followed by a low one, falls through and is
        // written alone; the unit after it then gets its own turn.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, IsSurrogate(unit) && !keepLoneSurrogates ? kReplacement : unit);
    }
}

// The character at text[i] and its length in bytes; surrogates spelled in
// three bytes are accepted, anything else invalid gives U+FFFD for one byte.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // C0 and C1 could only begin overlong forms, and F5 upwards only codes past U+10FFFF, so they
    // get length 0 and are invalid, as is a continuation byte in the lead position.
    length = lead < 0x80                    ? 1
             : lead >= 0xC2 && lead <= 0xDF ? 2
             : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                            : 0;
    // The smallest code that needs each length, indexed by length. A lower result is an overlong
    // spelling and is refused: E0 80 80 decodes to 0, below 0x800.
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = length > 0 && i + length <= text.size();
    // The shifted mask keeps the payload bits of the lead byte, for example 0x0F for a three-byte
    // sequence.
    char32_t code = length <= 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = IsContinuation(next);
        code = code << 6 | (next & 0x3F);
    }
    if (valid && code >= kMinimum[length] && code <= 0x10FFFF) return code;
    // Only the first byte is given up, so decoding resumes at the very next one. A text ending in
    // E2 82 therefore yields two replacements, one for each byte.
    length = 1;
    return kReplacement;
}

}  // namespace

std::string CutAtCharCount(std::string_view text, std::size_t maxChars) {
    std::size_t end = 0;
    for (std::size_t chars = 0; end < text.size() && chars < maxChars; ++chars) {
        std::size_t length = 0;
        DecodeAt(text, end, length);
        end += length;
    }
    return std::string(text.substr(0, end));
}

std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian, bool keepLoneSurrogates) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto unitAt = [&](std::size_t unit) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * unit]);
        const auto second = static_cast<unsigned char>(bytes[2 * unit + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    AppendUtf8FromUnits(out, bytes.size() / 2, unitAt, keepLoneSurrogates);
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

std::string Utf16BytesFromUtf8(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t code = DecodeAt(text, i, length);
        i += length;
        AppendUtf16(code, [&](char32_t unit) { AppendUnit(out, unit, bigEndian); });
    }
    return out;
}

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t code = DecodeAt(text, i, length);
        i += length;
        // Surrogates are replaced here, unlike in Utf16BytesFromUtf8, so the wide text holds them
        // only in proper pairs.
        AppendUtf16(IsSurrogate(code) ? kReplacement : code,
                    [&](char32_t unit) { out += static_cast<wchar_t>(unit); });
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto unit = static_cast<char32_t>(text[i]);
        // Where wchar_t has 32 bits a unit can exceed the last code point; replacing it keeps
        // AppendUtf8 within its range.
        return unit <= 0x10FFFF ? unit : kReplacement;
    };
    AppendUtf8FromUnits(out, text.size(), unitAt, false);
    return out;
}

std::string CutAtCharBoundary(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The early return guarantees that text[end], the first byte left out, exists. Cutting E2 82
    // AC to two bytes steps back to 0 and gives an empty text.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    return std::string(text.substr(0, end));
}

char32_t LastCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    // A character has at most four bytes, so the search for its lead byte goes no further back
    // than that.
    while (start > 0 && text.size() - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = text.size() - start;
    // The length announced by the lead byte must match the bytes found. In 41 82 the search stops
    // at 41, which stands alone, so the stray 82 is returned as the last byte.
    const std::size_t expected = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0x80 || IsContinuation(lead) || expected != length)
        return static_cast<unsigned char>(text.back());
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < text.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return value;
}

}  // namespace dormivo
