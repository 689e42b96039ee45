// Small helpers for the UTF-8 text the program holds everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dormivo {

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string CutAtCharBoundary(std::string_view text, std::size_t maxBytes);

// The code point of the last character, 0 for an empty text; a broken
// sequence at the end yields its last byte.
char32_t LastCodePoint(std::string_view text);

}  // namespace dormivo
