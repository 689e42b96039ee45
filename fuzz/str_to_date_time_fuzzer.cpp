// Fuzz target for StrToDateTime: any text under one of the date orders and
// separators a window can be set to (a blank cannot separate: blanks are
// skipped before every number and separator). A text it accepts must be a whole
// second between years 1 and 9999, and the instant formatted back in the
// same settings must read as the same instant. Nothing but EConvertError
// may leave the function.
// Input: one byte choosing the settings, then the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace {

struct Settings {
    char dateSeparator;
    const char* shortDateFormat;
    char timeSeparator;
};

constexpr Settings kSettings[] = {
    {'-', "yyyy-mm-dd", ':'}, {'/', "dd/mm/yyyy", ':'}, {'.', "mm.dd.yyyy", ':'},
    {'/', "m/d/yy", '.'},     {'-', "d-m-yyyy", '-'},
};

// The short date format with the year in four digits, so the text is exact.
std::string FullYear(const std::string& format) {
    std::string out;
    bool yearDone = false;
    for (char c : format) {
        if ((c | 0x20) == 'y') {
            if (!yearDone) out += "yyyy";
            yearDone = true;
        } else {
            out += c == '-' || c == '.' ? '/' : c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const Settings& chosen = kSettings[data[0] % std::size(kSettings)];
    dormivo::FormatSettings settings;
    settings.DateSeparator = chosen.dateSeparator;
    settings.ShortDateFormat = chosen.shortDateFormat;
    settings.TimeSeparator = chosen.timeSeparator;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    dormivo::TDateTime value = 0;
    try {
        value = dormivo::StrToDateTime(text, settings);
    } catch (const dormivo::EConvertError&) {
        return 0;
    }
    const std::int64_t ms = dormivo::DateTimeToMilliseconds(value);
    Check(ms % 1000 == 0);
    const dormivo::DateTimeFields fields = dormivo::DecodeDateTime(value);
    Check(fields.Year >= 1 && fields.Year <= 9999);

    const std::string again = dormivo::DateTimeToString(
        FullYear(settings.ShortDateFormat) + " hh:nn:ss", value, settings);
    try {
        Check(dormivo::DateTimeToMilliseconds(dormivo::StrToDateTime(again, settings)) == ms);
    } catch (const dormivo::EConvertError&) {
        Check(false);  // its own text refused
    }
    return 0;
}
