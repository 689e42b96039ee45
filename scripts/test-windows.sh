#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program and its tests
# with MinGW-w64 (preset "windows") and runs the tests under Wine in a fresh
# Wine prefix inside the build folder.
#   scripts/test-windows.sh [--build-only | --no-build]
# (scripts/test.sh builds first and runs the tests later, beside other builds.)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
[[ -z $mode || $mode == --build-only || $mode == --no-build ]] ||
    { echo "usage: $0 [--build-only | --no-build]" >&2; exit 2; }
bash scripts/install-deps.sh --test

if [[ $mode != --no-build ]]; then
    cmake --preset windows
    cmake --build --preset windows -j "$(nproc)"
fi
[[ $mode != --build-only ]] || exit 0

# Wine needs a display for top-level windows: a private virtual one.
display_fd=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_fd" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$display_fd" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_fd")"
rm -f "$display_fd"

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
trap 'wineserver -k || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

ctest --preset windows -j "$(nproc)"
