#!/usr/bin/env bash
# One publisher everywhere: the version records of dormivo.exe and of the
# setup program name it as CompanyName (and dormivo.exe's LegalCopyright
# holds it), and the winget manifest as Publisher. The records are read with
# the resource compiler, which decompiles an executable's resources.
# Usage: publisher.sh WINDRES DORMIVO_EXE SETUP_EXE MANIFESTS_DIR VERSION PUBLISHER
# Exit status: 0 passed, 1 failed.
set -uo pipefail
usage="usage: $0 WINDRES DORMIVO_EXE SETUP_EXE MANIFESTS_DIR VERSION PUBLISHER"
windres=${1:?$usage} exe=${2:?$usage} setup=${3:?$usage} manifests=${4:?$usage}
version=${5:?$usage} publisher=${6:?$usage}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# value FILE NAME: a string of the executable's version record.
value() {
    "$windres" -J coff -i "$1" -O rc 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *VALUE \"$2\", \"\\(.*\\)\".*/\\1/p" | head -n 1
}

for check in "$exe:CompanyName:$publisher" "$exe:LegalCopyright:Copyright (c) $publisher, MIT license" \
    "$exe:FileVersion:$version" "$setup:CompanyName:$publisher"; do
    file=${check%%:*} rest=${check#*:}
    name=${rest%%:*} want=${rest#*:}
    got=$(value "$file" "$name")
    [[ $got == "$want" ]] || fail "$(basename "$file"): $name is '$got', not '$want'"
done
locale=$manifests/winget/$version/Dormivo.Dormivo.locale.en-US.yaml
got=$(sed -n 's/^Publisher: *//p' "$locale" 2>/dev/null | tr -d "\"'")
[[ $got == "$publisher" ]] || fail "winget: Publisher is '$got', not '$publisher'"

((failures == 0)) || exit 1
echo "OK: \"$publisher\" in dormivo.exe (CompanyName, LegalCopyright), the setup program and winget"
