#!/usr/bin/env bash
# Packs the same dormivo.exe twice, a second apart, under another umask, in
# two folders, and compares the setup program, the portable zip, the
# manifests and the staged files byte for byte; and the .exe's own header
# carries no link time (so a second link gives the same .exe).
# Usage: reproducible.sh SCRATCH_DIR OBJDUMP -- DORMIVO_EXE VERSION ...
#   (after "--" the arguments of scripts/package-windows.sh that follow its
#   OUTPUT_FOLDER)
set -euo pipefail
scratch=$1 objdump=$2 exe=$4
shift 3
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The linker's time stamp: none (0), or the build would differ by the clock.
stamp=$("$objdump" -p "$exe" | awk '/^Time\/Date/ { $1 = ""; print }')
[[ $stamp == *" 1970" ]] || fail "dormivo.exe carries the time stamp$stamp"

rm -rf "$scratch"
for run in first second; do
    mkdir -p "$scratch/$run"
    [[ $run == second ]] && { sleep 1.1; umask 077; }
    bash "$root/scripts/package-windows.sh" "$scratch/$run" "$@" >/dev/null
done
cd "$scratch/first"
while IFS= read -r file; do
    first=$(sha256sum <"$file" | cut -d' ' -f1)
    second=$(sha256sum <"$scratch/second/$file" 2>/dev/null | cut -d' ' -f1)
    if [[ $first == "$second" ]]; then
        echo "reproducible: $file $first"
    else
        fail "$file differs between two packagings: $first, ${second:-missing}"
    fi
done < <(find . -type f | sort)
((failures == 0)) || exit 1
rm -rf "$scratch"
echo "OK: the setup program, the portable zip and the manifests are the same bytes twice"
