// Conversions between the model's values (UTF-8 text, day numbers) and the
// wide-character API's.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/win32/win32_api.h"

namespace dormivo::gui::win32 {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// A window's text as UTF-8.
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);

// Day numbers count from 1899-12-30; only the calendar day is kept.
SYSTEMTIME DayToSystemTime(double day);
double SystemTimeToDay(const SYSTEMTIME& time);

}  // namespace dormivo::gui::win32
