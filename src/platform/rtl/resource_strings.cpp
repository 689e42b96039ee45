/*
 * Finds run-time texts by key and fills in their placeholders. Text prefers what Replace stored
 * and otherwise gives the built-in text. FormatText copies the pattern in a single pass, so braces
 * inside an inserted value are not expanded again.
 */
#include "platform/rtl/resource_strings.h"

namespace dormivo {

std::string ResourceStrings::Text(const ResourceString& resource) const {
    // The map's std::less<> lets the string_view key be looked up without building a string.
    const auto found = replaced_.find(resource.key);
    return std::string(found != replaced_.end() ? std::string_view(found->second)
                                                : resource.original);
}

void ResourceStrings::Replace(std::string_view key, std::string value) {
    if (value.empty()) return;
    replaced_.insert_or_assign(std::string(key), std::move(value));
}

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open);
        // An opening brace that is never closed ends the scan, and the append after the loop
        // copies the rest unchanged.
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const FormatArgument* match = nullptr;
        // If two arguments share a name, the last one wins.
        for (const FormatArgument& argument : arguments)
            if (argument.name == name) match = &argument;
        text.append(pattern.substr(at, open - at));
        if (match) {
            text.append(match->value);
        } else {
            text.append(pattern.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    text.append(pattern.substr(at));
    return text;
}

}  // namespace dormivo
