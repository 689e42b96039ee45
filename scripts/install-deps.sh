#!/usr/bin/env bash
# Installs the Debian packages the build needs (and, with --test, the tests),
# asking apt only for what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=("$here/packages/build.txt")
if [[ "${1:-}" == "--test" ]]; then
    lists+=("$here"/packages/*.txt)
else
    for f in "$here"/packages/*.txt; do
        [[ "$(basename "$f")" == test* ]] || lists+=("$f")
    done
fi

mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
# One dpkg-query for all of them (it prints nothing for an unknown package).
declare -A installed=()
while read -r pkg state; do
    [[ $state == "install ok installed" ]] && installed[$pkg]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
    [[ -n ${installed[$pkg]:-} ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
