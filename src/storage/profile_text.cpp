#include "storage/profile_text.h"

#include <optional>

#include "platform/rtl/text.h"

namespace dormivo {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One line: [begin, contentEnd) is its text, [contentEnd, end) its LF or CR LF.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // raw text after the first "=" of a key line
};

ParsedLine Parse(std::string_view content) {
    content = Trim(content);
    if (content.empty()) return {};
    if (content.front() == '[') {
        std::string_view name = content.substr(1);
        if (const auto close = name.rfind(']'); close != std::string_view::npos) {
            name = name.substr(0, close);
        }
        return {LineKind::Section, Trim(name), {}};
    }
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) return {};
    return {LineKind::Key, Trim(content.substr(0, equals)), content.substr(equals + 1)};
}

// Where a key is, or would go, in the text.
struct Location {
    std::optional<Line> keyLine;
    std::string_view storedKey;
    // The last non-blank line of the first matching section (its header
    // when it has no other), after which a new key goes.
    std::optional<Line> sectionLast;
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location found;
    bool inSection = false;
    bool inFirstSection = false;
    std::size_t pos = text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const auto newline = text.find('\n', pos);
        line.end = newline == std::string_view::npos ? text.size() : newline + 1;
        line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
        if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r' &&
            newline != std::string_view::npos) {
            --line.contentEnd;
        }
        pos = line.end;

        const ParsedLine parsed = Parse(text.substr(line.begin, line.contentEnd - line.begin));
        if (parsed.kind == LineKind::Section) {
            inSection = SameText(parsed.name, section);
            inFirstSection = inSection && !found.sectionLast;
            if (inFirstSection) found.sectionLast = line;
            continue;
        }
        if (inFirstSection &&
            !Trim(text.substr(line.begin, line.contentEnd - line.begin)).empty()) {
            found.sectionLast = line;
        }
        if (inSection && parsed.kind == LineKind::Key && SameText(parsed.name, key)) {
            found.keyLine = line;
            found.storedKey = parsed.name;
            return found;
        }
    }
    return found;
}

// Valid UTF-8 with at most maxChars characters; each byte of a broken
// sequence becomes one U+FFFD.
std::string CleanUtf8(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length the lead byte announces (0: no lead byte) and
        // the smallest code point that needs that length.
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        const char32_t min = kMinimum[length];
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        valid = valid && code >= min && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
        ++chars;
    }
    return out;
}

std::string_view UpTo(std::string_view text, std::string_view stops) {
    return text.substr(0, text.find_first_of(stops));
}

}  // namespace

std::string ProfileReadString(std::string_view text, std::string_view section, std::string_view key,
                              const std::string& defaultValue) {
    const Location found = Locate(text, section, key);
    if (!found.keyLine) return defaultValue;
    const Line& line = *found.keyLine;
    std::string_view value = Parse(text.substr(line.begin, line.contentEnd - line.begin)).value;
    value = Trim(UpTo(value, std::string_view("\0", 1)));
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return CleanUtf8(value, kMaxProfileValueLength);
}

std::string ProfileWriteString(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value) {
    value = UpTo(value, std::string_view("\r\n\0", 3));
    const Location found = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + key.size() + value.size() + section.size() + 8);
    if (found.keyLine) {
        // The key keeps the spelling it has in the file.
        out.append(text.substr(0, found.keyLine->begin));
        out.append(found.storedKey).append("=").append(value);
        out.append(text.substr(found.keyLine->contentEnd));
    } else if (found.sectionLast) {
        const Line& last = *found.sectionLast;
        out.append(text.substr(0, last.end));
        if (last.end == last.contentEnd) out.append(kLineEnd);  // the file's last line
        out.append(key).append("=").append(value).append(kLineEnd);
        out.append(text.substr(last.end));
    } else {
        out.append(text);
        if (!text.empty() && text.back() != '\n') out.append(kLineEnd);
        out.append("[").append(section).append("]").append(kLineEnd);
        out.append(key).append("=").append(value).append(kLineEnd);
    }
    return out;
}

}  // namespace dormivo
