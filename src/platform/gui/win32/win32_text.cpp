#include "platform/gui/win32/win32_text.h"

#include <cmath>

#include "platform/rtl/date_time.h"

namespace dormivo::gui::win32 {

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8FromWide(text);
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
    SetWindowTextW(window, WideFromUtf8(text).c_str());
}

SYSTEMTIME DayToSystemTime(double day) {
    const double wholeDay = std::trunc(day);
    const DateTimeFields fields = DecodeDateTime(wholeDay);
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(fields.Year);
    time.wMonth = static_cast<WORD>(fields.Month);
    time.wDay = static_cast<WORD>(fields.Day);
    // Sunday is 0; day 0, 1899-12-30, was a Saturday.
    const long long dayNumber = static_cast<long long>(wholeDay);
    time.wDayOfWeek = static_cast<WORD>((dayNumber % 7 + 7 + 6) % 7);
    return time;
}

double SystemTimeToDay(const SYSTEMTIME& time) {
    // The control gives only dates the calendar holds; anything else reads as day 0
    // rather than throwing inside a window procedure.
    TDateTime day = 0;
    TryEncodeDate(time.wYear, time.wMonth, time.wDay, day);
    return day;
}

}  // namespace dormivo::gui::win32
