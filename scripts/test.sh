#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# fuzz targets for a bounded time (FUZZ_SECONDS each, default 30), ctest
# (unit, Qt offscreen, logind integration, install, end-to-end and the
# Wayland and StatusNotifierItem desktops), the program and its unit, Qt and
# integration tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the Windows build and its tests under Wine.
#
#   scripts/test.sh                 everything (what CI runs)
#   scripts/test.sh --quick         the inner loop: the debug build, then its
#                                   unit, Qt offscreen, integration and layer
#                                   tests (no install, end-to-end or desktop test)
#   scripts/test.sh STAGE...        only those stages, in the usual order:
#                                   debug, package, asan, windows, fuzz
#
# Two cores go a long way when the tests that mostly wait (the end-to-end
# scripts, Wine) run while the next builds compile beside them under
# `nice -n 19`: a waiting test that wakes up gets its core at once. Each
# stage's time is printed at the end, also when a stage failed; stages on
# the two sides of one "|" ran at the same time.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }

quick=0
declare -A wanted=()
for arg in "$@"; do
    case $arg in
    --quick) quick=1 ;;
    debug | package | asan | windows | fuzz) wanted[$arg]=1 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "test.sh: unknown argument '$arg'" >&2; usage >&2; exit 2 ;;
    esac
done
if ((quick)) && ((${#wanted[@]})); then
    echo "test.sh: --quick takes no stage" >&2
    exit 2
fi
((${#wanted[@]})) || ((quick)) || wanted=([debug]=1 [package]=1 [asan]=1 [windows]=1 [fuzz]=1)
want() { [[ -n ${wanted[$1]:-} ]]; }

bash scripts/install-deps.sh --test

# Every build compiles through ccache: the Debian package's build, a run
# after a small change, and the next run on the same machine reuse what did
# not change. Paths under the checkout are hashed relative to it, so a clone
# elsewhere hits the same entries.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR-$PWD}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR-1}
fi
jobs=$(nproc)

# Stage times go to a file: stages running beside the main line write there too.
times_file=$(mktemp "${TMPDIR:-/tmp}/dormivo-test-times.XXXXXX")
beside_pid=""
run_started=$SECONDS
finish() {
    local status=$?
    [[ -z $beside_pid ]] || kill -- "-$beside_pid" 2>/dev/null || true
    echo
    echo "Stage times (test.sh, $jobs CPUs):"
    cat "$times_file"
    printf '  %-52s %6d s%s\n' "all" $((SECONDS - run_started)) \
        "$([[ $status -eq 0 ]] || echo "  (ended with status $status)")"
    rm -f "$times_file"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# stage NAME COMMAND...: runs the command and records how long it took.
stage() {
    local name=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    printf '  %-52s %6d s%s\n' "$name" $((SECONDS - started)) \
        "$([[ $status -eq 0 ]] || echo "  FAILED ($status)")" >>"$times_file"
    return "$status"
}

# side_by_side WAITING BUILDING: runs two functions at once, WAITING in the
# foreground and BUILDING under nice -n 19 with its output held back until
# both have ended (then printed whole). Fails when either failed. Each
# function runs its stages to the end and returns a failed one's status (set -e
# does not reach into a function called from a condition); a later step
# that needs a failed one does not start.
side_by_side() {
    local waiting=$1 building=$2 log status=0 status_building=0 started=$SECONDS
    log=$(mktemp "${TMPDIR:-/tmp}/dormivo-test-beside.XXXXXX")
    # A process group of its own: an interrupted run stops all of it.
    set -m
    (
        renice -n 19 -p "$BASHPID" >/dev/null
        "$building"
    ) >"$log" 2>&1 &
    beside_pid=$!
    set +m
    "$waiting" || status=$?
    wait "$beside_pid" || status_building=$?
    beside_pid=""
    echo "--- the output of $building, which ran beside $waiting:"
    cat "$log"
    rm -f "$log"
    printf '  side by side, %s | %s: %d s\n' "$waiting" "$building" $((SECONDS - started)) >>"$times_file"
    ((status == 0)) || return "$status"
    return "$status_building"
}

debug_build() { cmake --preset debug && cmake --build --preset debug -j "$jobs"; }
asan_build() { cmake --preset asan && cmake --build --preset asan -j "$jobs"; }
fuzz_build() { cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs"; }
readonly SOURCE_PACKAGE_TEST='^install\.debian_source_package$'

if ((quick)); then
    stage "debug: configure and build" debug_build
    stage "debug: ctest, quick (unit, qt, integration, layers)" \
        ctest --preset debug -j "$jobs" --label-exclude '^(install|e2e|desktop)$'
    exit 0
fi

# 1. The debug build, alone: everything after it needs it.
if want debug || want package; then
    stage "debug: configure and build" debug_build
fi

# 2. The Linux tests, whose end-to-end scripts mostly wait on their private
#    desktops (two at a time), beside the Windows and sanitizer builds.
linux_tests() {
    want debug || return 0
    stage "debug: ctest (but the source package)" \
        ctest --preset debug -j "$jobs" --exclude-regex "$SOURCE_PACKAGE_TEST"
}
windows_and_asan_builds() {
    local status=0
    if want windows; then
        stage "windows: configure and build" bash scripts/test-windows.sh --build-only || status=$?
    fi
    if want asan; then
        stage "asan: configure and build" asan_build || status=$?
    fi
    return "$status"
}
side_by_side linux_tests windows_and_asan_builds

# 3. The Wine tests and the sanitizer tests, beside the Debian source
#    package's build (a whole optimised build of the program) and the fuzz
#    targets' build.
wine_and_asan_tests() {
    local status=0
    if want windows; then
        stage "windows: tests under Wine" bash scripts/test-windows.sh --no-build || status=$?
    fi
    if want asan; then
        # Sanitizers: the first report ends the test that made it.
        stage "asan: ctest" ctest --preset asan -j "$jobs" || status=$?
    fi
    return "$status"
}
package_and_fuzz_builds() {
    local status=0
    if want package; then
        stage "debug: ctest, the source package" \
            ctest --preset debug --tests-regex "$SOURCE_PACKAGE_TEST" || status=$?
    fi
    if want fuzz; then
        stage "fuzz: build" fuzz_build || status=$?
    fi
    return "$status"
}
side_by_side wine_and_asan_tests package_and_fuzz_builds

# 4. The fuzz targets, each for its time, as many at once as there are cores.
if want fuzz; then
    stage "fuzz: run (${FUZZ_SECONDS:-30} s each, $jobs at a time)" \
        env FUZZ_JOBS="$jobs" bash fuzz/run.sh "${FUZZ_SECONDS:-30}"
fi
