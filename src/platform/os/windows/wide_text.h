// The program holds UTF-8 text; the wide-character Windows API takes UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace dormivo::os {

// Broken UTF-8 sequences become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace dormivo::os
