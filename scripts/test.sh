#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# fuzz targets for a bounded time (FUZZ_SECONDS each, default 30), then
# ctest (unit, Qt offscreen, logind integration, install, end-to-end and
# the Wayland and StatusNotifierItem desktops), then the program and its
# unit, Qt and integration tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the Windows build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
bash fuzz/run.sh "${FUZZ_SECONDS:-30}"
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
# Sanitizers: the first report ends the test that made it.
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
# The Windows program: cross-built with MinGW-w64, its tests under Wine.
bash scripts/test-windows.sh
