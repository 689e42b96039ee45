# Cross-compiles the Windows program (64-bit) with Debian's MinGW-w64.
# The -posix compilers use POSIX threads, which std::mutex and std::thread
# need with GCC 12. Test programs run through Wine (ctest and
# gtest_discover_tests use the emulator).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_dormivo_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_dormivo_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_dormivo_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${_dormivo_mingw_prefix}-windres)

# Headers and libraries come from the MinGW-w64 tree only; programs (code
# generators) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${_dormivo_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's "wine" starts 64-bit programs with wine64 (which is not on PATH);
# the wrapper starts a program again only when Wine ended it before it ran.
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
