#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# fuzz targets for a bounded time (FUZZ_SECONDS each, default 60), then
# ctest (unit, Qt offscreen, logind integration, install and end-to-end),
# then the Windows build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
bash fuzz/run.sh "${FUZZ_SECONDS:-60}"
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
# The Windows program: cross-built with MinGW-w64, its tests under Wine.
bash scripts/test-windows.sh
