// Integers as text, with the run-time library's rules.
#pragma once

#include <cstdint>
#include <string>

namespace dormivo {

// Decimal, or hexadecimal after '$', 'x' or "0x"; leading spaces and one
// sign allowed. EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);
// StrToInt, or defaultValue where that fails (the integer read of an INI file).
std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue);
std::string IntToStr(std::int64_t value);

}  // namespace dormivo
