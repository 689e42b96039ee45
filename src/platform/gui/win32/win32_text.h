// The model's values (UTF-8 text, day numbers) in and out of the
// wide-character API's windows and structures.
#pragma once

#include <string>

#include "platform/gui/win32/win32_api.h"
#include "platform/rtl/utf8.h"

namespace dormivo::gui::win32 {

// A window's text as UTF-8.
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);

// Day numbers count from 1899-12-30; only the calendar day is kept.
SYSTEMTIME DayToSystemTime(double day);
double SystemTimeToDay(const SYSTEMTIME& time);

}  // namespace dormivo::gui::win32
