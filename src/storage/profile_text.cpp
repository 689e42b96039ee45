#include "storage/profile_text.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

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

// One line: [begin, contentEnd) is its text, [contentEnd, end) its line end:
// LF, CR LF or, as Windows reads profiles, a lone CR.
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

// The lines of a text after its UTF-8 byte-order mark, in order.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t pos = text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const auto lineEnd = text.find_first_of("\r\n", pos);
        line.contentEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        line.end = line.contentEnd;
        if (lineEnd != std::string_view::npos) {
            const bool crLf =
                text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
            line.end += crLf ? 2 : 1;
        }
        pos = line.end;
        visit(line, text.substr(line.begin, line.contentEnd - line.begin));
    }
}

std::string LowerKey(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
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

namespace {

// A key of one section: where it is in the text, and what was written.
struct KeyEntry {
    std::string storedKey;  // as spelled in the file, or as first written
    std::optional<Line> line;
    std::optional<std::string> written;
};

}  // namespace

struct ProfileDocument::Section {
    std::string name;
    std::unordered_map<std::string, std::size_t> index;  // lower-case key -> entries
    std::vector<KeyEntry> entries;
    // The last non-blank line of the first section of this name (its header
    // when it has no other), after which new keys go; none when the section
    // is not in the text.
    std::optional<Line> last;
    std::vector<std::size_t> added;  // keys not in the text, in the order written
    std::size_t newSectionOrder = 0;
};

ProfileDocument::ProfileDocument(std::string text) : text_(std::move(text)) {}
ProfileDocument::~ProfileDocument() = default;
ProfileDocument::ProfileDocument(ProfileDocument&&) noexcept = default;
ProfileDocument& ProfileDocument::operator=(ProfileDocument&&) noexcept = default;

ProfileDocument::Section& ProfileDocument::SectionNamed(std::string_view name) const {
    for (const auto& section : sections_) {
        if (SameText(section->name, name)) return *section;
    }
    auto section = std::make_unique<Section>();
    section->name = std::string(name);
    // Keys of every section of this name count, the first line of a key wins.
    bool inSection = false;
    bool inFirstSection = false;
    ForEachLine(text_, [&](const Line& line, std::string_view content) {
        const ParsedLine parsed = Parse(content);
        if (parsed.kind == LineKind::Section) {
            inSection = SameText(parsed.name, name);
            inFirstSection = inSection && !section->last;
            if (inFirstSection) section->last = line;
            return;
        }
        if (inFirstSection && !Trim(content).empty()) section->last = line;
        if (inSection && parsed.kind == LineKind::Key) {
            const auto [it, added] =
                section->index.try_emplace(LowerKey(parsed.name), section->entries.size());
            if (added) section->entries.push_back({std::string(parsed.name), line, {}});
        }
    });
    sections_.push_back(std::move(section));
    return *sections_.back();
}

std::string ProfileDocument::ReadString(std::string_view section, std::string_view key,
                                        const std::string& defaultValue) const {
    const Section& found = SectionNamed(section);
    const auto it = found.index.find(LowerKey(key));
    if (it == found.index.end()) return defaultValue;
    const KeyEntry& entry = found.entries[it->second];
    std::string_view value;
    if (entry.written) {
        value = *entry.written;
    } else {
        const Line& line = *entry.line;
        value =
            Parse(std::string_view(text_).substr(line.begin, line.contentEnd - line.begin)).value;
    }
    value = Trim(UpTo(value, std::string_view("\0", 1)));
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return CleanUtf8(value, kMaxProfileValueLength);
}

void ProfileDocument::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    Section& found = SectionNamed(section);
    const auto [it, added] = found.index.try_emplace(LowerKey(key), found.entries.size());
    if (added) {
        found.entries.push_back({std::string(key), {}, {}});
        found.added.push_back(it->second);
        if (!found.last && found.newSectionOrder == 0) {
            std::size_t newSections = 0;
            for (const auto& other : sections_) {
                if (other->newSectionOrder != 0) ++newSections;
            }
            found.newSectionOrder = newSections + 1;
        }
    }
    found.entries[it->second].written = std::string(UpTo(value, std::string_view("\r\n\0", 3)));
    changed_ = true;
}

std::string ProfileDocument::Text() const {
    // Changes inside the text: a key line replaced, or new keys after the
    // last line of their section. An insertion sorts before a replacement
    // that starts where it goes.
    struct Edit {
        std::size_t begin;
        std::size_t end;
        bool replaces;
        std::string text;
    };
    std::vector<Edit> edits;
    std::vector<const Section*> newSections;
    const auto keyLine = [](const KeyEntry& entry) {
        return entry.storedKey + "=" + *entry.written + std::string(kLineEnd);
    };
    for (const auto& section : sections_) {
        for (const KeyEntry& entry : section->entries) {
            if (entry.line && entry.written) {
                edits.push_back({entry.line->begin, entry.line->contentEnd, true,
                                 entry.storedKey + "=" + *entry.written});
            }
        }
        if (section->added.empty()) continue;
        if (!section->last) {
            newSections.push_back(section.get());
            continue;
        }
        const Line& last = *section->last;
        std::string inserted;
        if (last.end == last.contentEnd) inserted.append(kLineEnd);  // the file's last line
        for (std::size_t k : section->added) inserted += keyLine(section->entries[k]);
        edits.push_back({last.end, last.end, false, std::move(inserted)});
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.begin != b.begin ? a.begin < b.begin : !a.replaces && b.replaces;
    });
    std::sort(newSections.begin(), newSections.end(), [](const Section* a, const Section* b) {
        return a->newSectionOrder < b->newSectionOrder;
    });

    std::string out;
    std::size_t extra = 0;
    for (const Edit& edit : edits) extra += edit.text.size();
    out.reserve(text_.size() + extra + 64);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        out.append(text_, copied, edit.begin - copied);
        out.append(edit.text);
        copied = edit.end;
    }
    out.append(text_, copied);
    for (const Section* section : newSections) {
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(kLineEnd);
        out.append("[").append(section->name).append("]").append(kLineEnd);
        for (std::size_t k : section->added) out += keyLine(section->entries[k]);
    }
    return out;
}

std::string ProfileReadString(std::string_view text, std::string_view section, std::string_view key,
                              const std::string& defaultValue) {
    return ProfileDocument(std::string(text)).ReadString(section, key, defaultValue);
}

std::string ProfileWriteString(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value) {
    ProfileDocument document{std::string(text)};
    document.WriteString(section, key, value);
    return document.Text();
}

}  // namespace dormivo
