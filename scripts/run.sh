#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments are
# handed to the program (for example -s to start in the tray).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DDORMIVO_BUILD_TESTS=OFF -DDORMIVO_BUILD_BENCH=OFF
cmake --build --preset release -j "$(nproc)"
exec build/release/src/dormivo "$@"
