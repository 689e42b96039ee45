#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program and its tests
# with MinGW-w64 (preset "windows") and runs the tests under Wine in a fresh
# Wine prefix inside the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test

cmake --preset windows
cmake --build --preset windows -j "$(nproc)"

# A fresh prefix: the tests write into the Wine user's folders.
export WINEPREFIX="$PWD/build/windows/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wine wineboot --init </dev/null >/dev/null 2>&1
wineserver -w

# Wine's background processes inherit the output pipes of whatever starts
# them, and ctest would wait for them: start the server and the services
# once, away from any pipe, and stop them at the end.
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

ctest --preset windows -j "$(nproc)"
