// The Windows headers, included once in the order the component model needs:
// its message-box names (MB_OK, IDOK) are declared before the macros of the
// same names, and the generic-text macros that would rename the model's own
// methods (MessageBox, SendMessage, ...) are removed. The peers call the
// wide-character functions by their full names.
#pragma once

#include "platform/gui/dialog_service.h"
#include "platform/gui/published_properties.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
// clang-format on

#undef MessageBox
#undef SendMessage
#undef FormatMessage
#undef ShellExecute
#undef LookupPrivilegeValue
#undef GetObject
