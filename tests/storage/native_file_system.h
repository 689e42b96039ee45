// The file system the program uses on the system the tests run on: the
// Win32 one on Windows (under Wine here), the POSIX one elsewhere.
#pragma once

#ifdef _WIN32
#include "platform/os/windows/win32_file_system.h"
#else
#include "platform/os/xdg/posix_file_system.h"
#endif

namespace dormivo::test {
#ifdef _WIN32
using NativeFileSystem = os::Win32FileSystem;
#else
using NativeFileSystem = os::PosixFileSystem;
#endif
}  // namespace dormivo::test
