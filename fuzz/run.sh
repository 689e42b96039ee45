#!/usr/bin/env bash
# Builds the settings-file reader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for a bounded
# time, starting from the seed corpus beside this script.
#   fuzz/run.sh [seconds]     default 60
# Exits non-zero, with the failing input shown, when the fuzzer finds one.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
src="$here/../src"
out=$(mktemp -d "${TMPDIR:-/tmp}/dormivo-fuzz.XXXXXX")
# Kept only when the fuzzer finds something, for its artifacts.
trap 'rm -rf "$out"' EXIT

bash "$here/../scripts/install-deps.sh" --test

echo "fuzz: building the INI reader target in $out"
clang++ -std=c++20 -g -O1 -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$src" \
    "$here/ini_reader_fuzzer.cpp" \
    "$src/storage/profile_text.cpp" \
    "$src/storage/ini_file.cpp" \
    "$src/schedule/date_time.cpp" \
    -o "$out/ini_reader_fuzzer"

echo "fuzz: building the language-file reader target in $out"
clang++ -std=c++20 -g -O1 -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$src" \
    "$here/language_file_fuzzer.cpp" \
    "$src/lang/language_file.cpp" \
    "$src/storage/profile_text.cpp" \
    -o "$out/language_file_fuzzer"

# New inputs go to a scratch corpus; the seeds in the repository stay as they are.
mkdir -p "$out/corpus"
echo "fuzz: running for ${seconds}s"
status=0
"$out/ini_reader_fuzzer" "$out/corpus" "$here/corpus" \
    -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" -print_final_stats=1 >"$out/fuzz.log" 2>&1 || status=$?

if [[ $status -eq 0 ]]; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$out/fuzz.log" || true
    mkdir -p "$out/language-corpus"
    echo "fuzz: running the language-file reader for ${seconds}s"
    "$out/language_file_fuzzer" "$out/language-corpus" \
        -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/" -print_final_stats=1 >"$out/fuzz.log" 2>&1 || status=$?
fi

if [[ $status -ne 0 ]]; then
    tail -n 60 "$out/fuzz.log"
    for artifact in "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*; do
        [[ -e "$artifact" ]] || continue
        echo "fuzz: failing input $artifact (base64):"
        base64 "$artifact"
    done
    trap - EXIT
    echo "fuzz: FAILED (exit $status); artifacts and log in $out"
    exit "$status"
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$out/fuzz.log" || true
echo "fuzz: no finding in ${seconds}s"
