// Texts the program makes while it runs (balloons, boxes, the status line),
// each known by a key and carrying its built-in text. A language file may
// give a key another text; a key it leaves out keeps the built-in one.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace dormivo {

struct ResourceString {
    // The key in a language file, without any prefix.
    std::string_view key;
    // The built-in text.
    std::string_view original;
};

// The texts in force: the built-in ones, less those a language replaced.
class ResourceStrings {
public:
    std::string Text(const ResourceString& resource) const;
    // An empty value keeps the built-in text.
    void Replace(std::string_view key, std::string value);
    // Every text back to its built-in one.
    void Restore() { replaced_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> replaced_;
};

// Replaces each "{name}" of the pattern by its value; names not given stay
// as they are, so a mistyped placeholder shows rather than vanishes.
struct FormatArgument {
    std::string_view name;
    std::string_view value;
};
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

}  // namespace dormivo
