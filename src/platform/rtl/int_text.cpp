/*
 * Parses text into 32-bit integers and prints integers as text. StrToInt skips leading spaces,
 * takes one sign, then follows either the hexadecimal or the decimal path; both must reach the end
 * of the text, so even a trailing space is an error. StrToIntDef runs the same parse and turns its
 * EConvertError into the default.
 */
#include "platform/rtl/int_text.h"

#include <limits>

#include "platform/rtl/exceptions.h"

namespace dormivo {

namespace {

[[noreturn]] void ThrowNotInteger(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && text[i] == ' ') ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                     (text[i] == '0' && i + 1 < size && (text[i + 1] | 0x20) == 'x'))) {
        i += text[i] == '0' ? 2 : 1;
        const std::size_t digitsStart = i;
        std::uint32_t value = 0;
        for (int digit; i < size && (digit = HexDigit(text[i])) >= 0; ++i) {
            // Tested before the shift, which would otherwise drop the top bits. Leading zeros
            // don't count towards the limit, and "$FFFFFFFF" passes and gives -1.
            if (value > 0x0FFF'FFFFu) ThrowNotInteger(text);  // a 33rd significant bit
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        if (i == digitsStart || i != size) ThrowNotInteger(text);
        // The 32 bits are the result as they stand; '-' negates them.
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // One more than the largest result, so that "-2147483648" gets through; the same digits
        // without the minus are refused after the loop. Stopping here also keeps a long row of
        // digits from overflowing the 64-bit value.
        if (value > 2'147'483'648LL) ThrowNotInteger(text);
    }
    if (i == digitsStart || i != size) ThrowNotInteger(text);
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) ThrowNotInteger(text);
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace dormivo
