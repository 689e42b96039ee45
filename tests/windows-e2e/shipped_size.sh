#!/usr/bin/env bash
# The dormivo.exe the portable zip ships stays within the size we promise
# (a debug build, or C++ streams linked in again, is about twice as large).
# Usage: shipped_size.sh PORTABLE_ZIP LIMIT_BYTES
set -euo pipefail
zip_file=$1 limit=$2
size=$(unzip -Z -l "$zip_file" | awk '$NF ~ /\/dormivo\.exe$/ { print $4 }')
[[ -n $size ]] || { echo "FAIL: no dormivo.exe in $zip_file" >&2; exit 1; }
if ((size > limit)); then
    echo "FAIL: dormivo.exe is $size bytes, more than $limit" >&2
    exit 1
fi
echo "OK: dormivo.exe is $size bytes (at most $limit)"
