#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer; the "fuzz" preset) and runs each one, starting
# from its seed corpus: the settings-file and language-file readers, the
# date-time and integer texts, the autostart entry's Exec quoting, and a
# language file applied to the main window.
#   fuzz/run.sh [seconds]     each target for that long (default 60)
#   FUZZ_RUNS=N fuzz/run.sh [seconds]
#                             each target for N executions (or the seconds
#                             given, whichever ends first)
#   FUZZ_TARGETS="a b"        only those targets
#   FUZZ_JOBS=N               N targets at a time (default 1)
#   FUZZ_TIMEOUT=S            an input running longer than S seconds (wall
#                             clock, default 10) is a finding; long runs on a
#                             shared machine need more
# Prints the executions of each target. Exits non-zero, with the failing
# input shown, when a target finds one.
set -euo pipefail
seconds=${1:-}
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
out=$(mktemp -d "${TMPDIR:-/tmp}/dormivo-fuzz.XXXXXX")
# Kept only when a target finds something, for its artifacts.
trap 'rm -rf "$out"' EXIT

bash scripts/install-deps.sh --test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=${FUZZ_TARGETS:-ini_reader_fuzzer language_file_fuzzer str_to_date_time_fuzzer
    str_to_int_fuzzer exec_quoting_fuzzer main_window_language_fuzzer}
if [[ -n ${FUZZ_RUNS:-} ]]; then
    budget=(-runs="$FUZZ_RUNS" ${seconds:+-max_total_time="$seconds"})
    echo "fuzz: each target for $FUZZ_RUNS executions${seconds:+ or ${seconds}s}"
else
    seconds=${seconds:-60}
    budget=(-max_total_time="$seconds")
    echo "fuzz: each target for ${seconds}s"
fi

# run_target TARGET: fuzzes it into $out/TARGET, its log in $out/TARGET.log.
run_target() {
    local target=$1 seeds
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    seeds=$here/seeds/$target
    [[ $target == ini_reader_fuzzer ]] && seeds=$here/corpus
    [[ -d $seeds ]] || seeds=""
    mkdir -p "$out/$target"
    "build/fuzz/fuzz/$target" "$out/$target" ${seeds:+"$seeds"} "${budget[@]}" \
        -max_len=16384 -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
        -artifact_prefix="$out/$target-" -print_final_stats=1 >"$out/$target.log" 2>&1
}

# report TARGET STATUS: its executions, or its failing input and the end of its log.
report() {
    local target=$1 status=$2 artifact executions seconds_used
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$out/$target.log"
        for artifact in "$out/$target"-*; do
            [[ -e "$artifact" ]] || continue
            echo "fuzz: failing input $artifact (base64):"
            base64 "$artifact"
        done
        echo "fuzz: $target FAILED (exit $status); artifacts and log in $out"
        return "$status"
    fi
    executions=$(awk '/^stat::number_of_executed_units/ { print $NF }' \
        "$out/$target.log")
    seconds_used=$(awk '/^Done [0-9]+ runs in/ { print $5 }' "$out/$target.log")
    echo "fuzz: $target: ${executions:-?} executions in ${seconds_used:-?}s, no finding"
}

# FUZZ_JOBS targets at a time (default 1): each one is single-threaded, and
# gets its own time budget either way.
declare -A pid_of=()
failed=0
for target in $targets; do
    while (($(jobs -rp | wc -l) >= ${FUZZ_JOBS:-1})); do wait -n || true; done
    run_target "$target" &
    pid_of[$target]=$!
done
for target in $targets; do
    status=0
    wait "${pid_of[$target]}" || status=$?
    report "$target" "$status" || failed=$status
done
if [[ $failed -ne 0 ]]; then
    trap - EXIT # the artifacts stay
    exit "$failed"
fi
