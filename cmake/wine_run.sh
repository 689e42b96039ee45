#!/usr/bin/env bash
# Runs a Windows test program under Wine. With many programs starting at
# once Wine now and then ends one before it has run, with a failure status
# and not a word of output (a test program always prints first). Only such
# a start is tried once more; a program that printed anything has run, and
# its status stands.
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
if ((status != 0)) && [[ ! -s $out && ! -s $err ]]; then
    echo "wine_run: the program ended with status $status before it printed anything;" \
        "starting it once more" >&2
    wine "$@"
    status=$?
fi
exit "$status"
