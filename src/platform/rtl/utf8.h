// Small helpers for the UTF-8 text the program holds everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dormivo {

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string CutAtCharBoundary(std::string_view text, std::size_t maxBytes);

// The longest prefix of at most maxChars characters; a broken sequence
// counts as one character per byte.
std::string CutAtCharCount(std::string_view text, std::size_t maxChars);

// UTF-16 code units, two bytes each in the given order, as UTF-8. A pair of
// surrogates is one character. A lone surrogate becomes U+FFFD, or with
// keepLoneSurrogates its own three-byte form, which Utf16BytesFromUtf8
// turns back into the same unit. An odd last byte becomes U+FFFD.
std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian, bool keepLoneSurrogates);

// UTF-8 as UTF-16 code units, two bytes each in the given order. The
// three-byte form of a surrogate gives that unit; a byte that starts no
// character gives U+FFFD.
std::string Utf16BytesFromUtf8(std::string_view text, bool bigEndian);

// UTF-8 as UTF-16 code units in wide characters, the text of the
// wide-character Windows API. A byte that starts no character, and the
// three-byte form of a surrogate, give U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// UTF-16 code units in wide characters as UTF-8; a lone surrogate becomes
// U+FFFD. (A wide character above U+FFFF, where wchar_t has 32 bits, is
// taken as that character.)
std::string Utf8FromWide(std::wstring_view text);

// The code point of the last character, 0 for an empty text; a broken
// sequence at the end yields its last byte.
char32_t LastCodePoint(std::string_view text);

}  // namespace dormivo
