// <windows.h> with the shell and OLE headers, for the .cpp files of this
// folder and the Windows tests only. Our interfaces have methods named like
// Windows API macros (FormatMessage would become FormatMessageW, ...), so
// those macros go right away; the back ends call the wide-character
// functions by their own names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

// clang-format off
#include <windows.h>
#include <ole2.h>
#include <powrprof.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#undef FormatMessage
#undef LookupPrivilegeValue
#undef SendMessage
#undef ShellExecute
