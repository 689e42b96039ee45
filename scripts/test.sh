#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# fuzz targets for a bounded time (FUZZ_SECONDS each, default 30), then
# ctest (unit, Qt offscreen, logind integration, install, end-to-end and
# the Wayland and StatusNotifierItem desktops), then the program and its
# unit, Qt and integration tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the Windows build and its tests under Wine.
# Each stage's time is printed at the end, also when a stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test

# Every build compiles through ccache: the Debian package's second build, a
# run after a small change, and the next run on the same machine reuse what
# did not change. Paths under the checkout are hashed relative to it, so a
# clone elsewhere hits the same entries.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR-$PWD}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR-1}
fi

stage_times=()
run_started=$SECONDS
print_stage_times() {
    local status=$?
    echo
    echo "Stage times (test.sh, $(nproc) CPUs):"
    printf '  %s\n' "${stage_times[@]}"
    printf '  %-44s %6d s%s\n' "all" $((SECONDS - run_started)) \
        "$([[ $status -eq 0 ]] || echo "  (ended with status $status)")"
}
trap print_stage_times EXIT
# stage NAME COMMAND...: runs the command and records how long it took.
stage() {
    local name=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    stage_times+=("$(printf '%-44s %6d s%s' "$name" $((SECONDS - started)) \
        "$([[ $status -eq 0 ]] || echo "  FAILED ($status)")")")
    return "$status"
}

stage "fuzz targets (build, ${FUZZ_SECONDS:-30} s each)" bash fuzz/run.sh "${FUZZ_SECONDS:-30}"
stage "debug: configure and build" \
    bash -c 'cmake --preset debug && cmake --build --preset debug -j "$(nproc)"'
stage "debug: ctest" ctest --preset debug -j "$(nproc)"
# Sanitizers: the first report ends the test that made it.
stage "asan: configure and build" \
    bash -c 'cmake --preset asan && cmake --build --preset asan -j "$(nproc)"'
stage "asan: ctest" ctest --preset asan -j "$(nproc)"
# The Windows program: cross-built with MinGW-w64, its tests under Wine.
stage "windows: build and tests under Wine" bash scripts/test-windows.sh
