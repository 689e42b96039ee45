#!/usr/bin/env bash
# Usage: version_and_help.sh EMULATOR DORMIVO_EXE VERSION
# --version and --help write to the redirected standard output (a pipe
# here), with Windows line ends, open no window and exit 0.
set -uo pipefail
emulator=$1 exe=$2 version=$3

printed=$("$emulator" "$exe" --version) || { echo "FAIL: --version exits with $?"; exit 1; }
usage=$("$emulator" "$exe" --help) || { echo "FAIL: --help exits with $?"; exit 1; }
[[ "${printed%%$'\n'*}" == "Dormivo $version"$'\r' ]] || { echo "FAIL: --version prints: $printed"; exit 1; }
[[ "$usage" == "Usage: dormivo [-s]"$'\r\n'* ]] || { echo "FAIL: --help prints: $usage"; exit 1; }
echo "OK: ${printed%%$'\r'*}"
