// Fuzz target for StrToInt: any text. A decimal text (blanks, a sign,
// digits) is accepted exactly when its value fits 32 bits, and then gives
// that value; whatever is accepted prints back (IntToStr) to a text that
// reads as the same value. Nothing but EConvertError may leave it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_checks.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace {

std::optional<std::int32_t> Read(const std::string& text) {
    try {
        return dormivo::StrToInt(text);
    } catch (const dormivo::EConvertError&) {
        return std::nullopt;
    }
}

// The value of a plain decimal text, worked out independently; nothing
// when the text is not one. Values far out of range saturate.
std::optional<std::int64_t> Decimal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 40);
    }
    return negative ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> value = Read(text);

    if (const std::optional<std::int64_t> expected = Decimal(text)) {
        const bool fits = *expected >= INT32_MIN && *expected <= INT32_MAX;
        Check(value.has_value() == fits);
        if (fits) Check(*value == *expected);
    }
    if (value) Check(Read(dormivo::IntToStr(*value)) == value);
    return 0;
}
