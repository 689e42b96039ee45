// The rules of Windows profile (INI) files, applied to a file's bytes: the
// lookup of a key and the change of one key's line. Any bytes are accepted;
// nothing here touches a file.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dormivo {

// The longest value a read returns, in characters.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// The value of the key in the section, or defaultValue when the section or
// the key is missing. Section and key names match without regard to ASCII
// letter case; the first matching line wins. Blanks around the value are
// removed, then one pair of matching quotes (" or '); the value ends at a
// NUL byte, invalid UTF-8 becomes U+FFFD and at most 2047 characters are
// returned.
std::string ProfileReadString(std::string_view text, std::string_view section, std::string_view key,
                              const std::string& defaultValue);

// The bytes after writing key=value: an existing key keeps its line and
// place, a new key goes after the last line of its section, a missing
// section is added at the end; every other byte stays. New lines end in
// CR LF. A value stops before its first line break or NUL, so it cannot
// spill into further lines.
std::string ProfileWriteString(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value);

// A file's text parsed once, for many reads and writes by the rules above:
// the first use of a section scans the text once and indexes its keys;
// writes are kept apart and Text() puts them into the text in one pass, so
// a large file costs one scan and one copy however many keys change.
class ProfileDocument {
public:
    explicit ProfileDocument(std::string text = {});
    ~ProfileDocument();
    ProfileDocument(ProfileDocument&&) noexcept;
    ProfileDocument& operator=(ProfileDocument&&) noexcept;

    // As ProfileReadString, seeing the writes made so far.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    // As ProfileWriteString.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    bool Changed() const { return changed_; }
    // The text with every write made so far.
    std::string Text() const;

private:
    struct Section;
    Section& SectionNamed(std::string_view name) const;

    std::string text_;
    mutable std::vector<std::unique_ptr<Section>> sections_;
    bool changed_ = false;
};

}  // namespace dormivo
