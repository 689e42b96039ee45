#!/usr/bin/env bash
# Usage: check_debian_source_package.sh SOURCE_DIR SCRATCH_DIR CPACK BUILD_DIR
# Builds the source package and the binary package from the committed sources
# with the distribution's own tools, as a packager does it: one
# `dpkg-buildpackage -us -uc` in a copy of the tracked files, in a folder whose
# path holds a space, then checks
#   - lintian on the .changes and every file it lists (the .dsc and the .deb
#     among them): no error, no warning;
#   - the .dsc unpacks again into the tracked files;
#   - the package cpack makes from BUILD_DIR holds the same files with the
#     same modes and carries the same metadata.
# With DORMIVO_PACKAGE_FULL=1 (scripts/soak.sh sets it) it also
#   - runs the unit and offscreen Qt tests inside the build (dh_auto_test),
#     which the test command has already run twice on its own builds;
#   - builds the same commit a second time, from a fresh copy made later, and
#     compares the source package, .deb and debug symbols package byte for
#     byte.
# Both builds run in the same folder (what came out of the first moved away)
# and compile through ccache, /usr/lib/ccache first on PATH: the second one
# takes the first one's objects from the cache and does the rest again, the
# linking, the tests and the packaging.
set -euo pipefail
source_dir=$1 scratch=$2 cpack=$3 build=$4

source "$(dirname "$0")/checks.sh"
require_tools dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian git:git ccache:ccache

rm -rf "$scratch"
mkdir -p "$scratch"
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
full=${DORMIVO_PACKAGE_FULL:-0}
DEB_BUILD_OPTIONS="parallel=${DORMIVO_PACKAGE_JOBS:-2}"
[[ $full == 1 ]] || DEB_BUILD_OPTIONS+=" nocheck"
export SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS
export PATH=/usr/lib/ccache:$PATH
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

# The tracked files of SOURCE_DIR that exist (as in a clean clone), sorted.
tracked_files() {
    git -C "$source_dir" ls-files -z --cached |
        (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
        LC_ALL=C sort -z
}

# build_package NAME: the tracked files built in "SCRATCH/build dir/dormivo"
# (a space in the path, as in a user's "My packages" folder); the tree and the
# results go to SCRATCH/NAME.
build_package() {
    local build="$scratch/build dir" started=$SECONDS
    local tree=$build/dormivo
    rm -rf "$build"
    mkdir -p "$tree"
    tracked_files | (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$tree"
    if ! (cd "$tree" && dpkg-buildpackage -us -uc) >"$build/build.log" 2>&1; then
        tail -n 60 "$build/build.log" >&2
        echo "FAIL: dpkg-buildpackage failed in $tree (log: $build/build.log)" >&2
        exit 1
    fi
    mv "$build" "$scratch/$1"
    echo "dpkg-buildpackage, $1 time: $((SECONDS - started)) s"
}

build_package first
debs=("$scratch"/first/dormivo_*.deb)
dscs=("$scratch"/first/dormivo_*.dsc)
changes=("$scratch"/first/dormivo_*.changes)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} && ${#dscs[@]} -eq 1 && -f ${dscs[0]} && -f ${changes[0]} ]] ||
    { echo "FAIL: expected one .deb, one .dsc and one .changes in $scratch/first" >&2; exit 1; }
deb=${debs[0]}
echo "Built: $(cd "$scratch/first" && ls ./*.dsc ./*.tar.* ./*.deb ./*.ddeb ./*.changes ./*.buildinfo 2>/dev/null | tr '\n' ' ')"

# The tests ran inside the build (dh_auto_test), and passed.
if [[ $full == 1 ]]; then
    summary=$(grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+' "$scratch/first/build.log" || true)
    [[ -n $summary ]] && echo "dh_auto_test: $summary" || fail "dh_auto_test ran no test (or one failed)"
fi

lintian_clean "${changes[0]}" "$scratch/lintian.txt"
grep -q '\.dsc$' < <(sed -n '/^Files:/,$p' "${changes[0]}") || fail "the .changes lists no .dsc"

# The source package holds the tracked files: no more (version control files
# aside, which dpkg-source leaves out), no fewer.
dpkg-source --no-check -x "${dscs[0]}" "$scratch/unpacked" >"$scratch/unpack.log" 2>&1 ||
    { cat "$scratch/unpack.log" >&2; fail "dpkg-source cannot unpack $(basename "${dscs[0]}")"; }
if ! diff <(tracked_files | tr '\0' '\n' | grep -vE '(^|/)\.git(ignore|attributes|modules)$') \
    <(cd "$scratch/unpacked" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$scratch/source.diff"; then
    cat "$scratch/source.diff"
    fail "the source package (>) differs from the tracked files (<)"
else
    echo "The source package holds the $(find "$scratch/unpacked" -type f | wc -l) tracked files"
fi

# The package cpack makes holds the same files, with the same modes and
# owners, and says the same about itself.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
cpack_deb=$(ls "$scratch"/cpack/*.deb)
# Mode, owner, path (and a link's target) of each entry but the root.
contents() { dpkg-deb -c "$1" | awk '$6 != "./" { $3 = $4 = $5 = ""; print }' | sort -k 4; }
if ! diff <(contents "$cpack_deb") <(contents "$deb") >"$scratch/contents.diff"; then
    cat "$scratch/contents.diff"
    fail "the files of the cpack package (<) and the dpkg-buildpackage package (>) differ"
else
    echo "Same files in both packages: $(contents "$deb" | wc -l) entries"
fi
for field in Package Version Architecture Maintainer Section Priority Homepage Depends Recommends Description; do
    [[ "$(dpkg-deb -f "$cpack_deb" "$field")" == "$(dpkg-deb -f "$deb" "$field")" ]] ||
        fail "$field differs: cpack '$(dpkg-deb -f "$cpack_deb" "$field")', dpkg-buildpackage '$(dpkg-deb -f "$deb" "$field")'"
done

# The same commit built again, later.
if [[ $full == 1 ]]; then
    build_package second
    for file in "$scratch"/first/*.dsc "$scratch"/first/*.tar.xz "$scratch"/first/*.deb "$scratch"/first/*.ddeb; do
        [[ -e $file ]] || continue
        again=$scratch/second/$(basename "$file")
        first_sum=$(sha256sum <"$file" | cut -d' ' -f1)
        second_sum=$(sha256sum <"$again" 2>/dev/null | cut -d' ' -f1)
        if [[ $first_sum == "$second_sum" ]]; then
            echo "reproducible: $(basename "$file") $first_sum"
        else
            fail "$(basename "$file") differs between two builds: $first_sum, ${second_sum:-missing}"
        fi
    done
fi

if ((failures > 0)); then
    echo "$failures check(s) failed; the builds are in $scratch" >&2
    exit 1
fi
rm -rf "$scratch"
echo "OK: dpkg-buildpackage builds a lintian-clean source package and package, the same as cpack's$([[ $full == 1 ]] && echo ", reproducibly, its tests passing")"
