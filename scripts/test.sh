#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# fuzz targets for a bounded time (FUZZ_SECONDS each, default 60), then
# ctest (unit, Qt offscreen, logind integration, install and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
bash fuzz/run.sh "${FUZZ_SECONDS:-60}"
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
