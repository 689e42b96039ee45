#!/usr/bin/env bash
# Usage: check_debian_package.sh CPACK BUILD_DIR SOURCE_DIR SCRATCH_DIR
# Builds the Debian package of BUILD_DIR into SCRATCH_DIR and checks it as a
# distribution would: lintian finds no error and no warning (its informational
# and pedantic notes are printed for the log), the manual pages render without
# a warning, and the program, the changelog and the AppStream metadata all
# carry the package's version. Packed again from the same build a second
# later, with the installed files' times changed, it is the same bytes (all
# times are SOURCE_DATE_EPOCH, the last commit's).
set -euo pipefail
cpack=$1 build=$2 source=$3 scratch=$4

source "$(dirname "$0")/checks.sh"
require_tools lintian:lintian man:man-db dpkg-deb:dpkg dpkg-parsechangelog:dpkg-dev

rm -rf "$scratch"
mkdir -p "$scratch"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
pack() { # pack FOLDER: the one .deb cpack makes there
    if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1; then
        cat "$1.log" >&2
        echo "FAIL: cpack could not build the package" >&2
        exit 1
    fi
    local debs=("$1"/*.deb)
    [[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: expected one .deb, got: ${debs[*]}" >&2; exit 1; }
    echo "${debs[0]}"
}
deb=$(pack "$scratch/out")
sleep 1.1
touch "$build/src/dormivo" "$build/install-files/man/dormivo.1.gz"
again=$(pack "$scratch/again")
[[ $(sha256sum <"$deb" | cut -d' ' -f1) == $(sha256sum <"$again" | cut -d' ' -f1) ]] &&
    echo "reproducible: $(basename "$deb") $(sha256sum <"$deb" | cut -d' ' -f1)" ||
    fail "packed twice, $(basename "$deb") differs"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
echo "Package: $(basename "$deb"), version $version"

lintian_clean "$deb" "$scratch/lintian.txt"

for language in Chinese English French German Italian Japanese Spanish; do
    [[ -f "$root/usr/share/dormivo/language/$language.ini" ]] ||
        fail "no $language.ini in /usr/share/dormivo/language"
done

doc="$root/usr/share/doc/dormivo"
for file in copyright changelog.gz LICENSE THIRD-PARTY.md; do
    [[ -f "$doc/$file" ]] || fail "no $file in /usr/share/doc/dormivo"
done

# The manual pages render at 80 columns without a warning from man or groff:
# the English page in any locale, the Chinese one in a UTF-8 locale. A
# narrow terminal may make groff warn, but the page must still come out:
# groff's Chinese line breaking can loop forever on a long unbreakable run.
render() {  # LOCALE PAGE OUTPUT [COLUMNS]
    local warnings status
    warnings=$(LC_ALL=$1 MANWIDTH=${4:-80} timeout 60 man --warnings -l "$2" 2>&1 >"$3")
    status=$?
    ((status != 124)) || fail "man -l $2 under LC_ALL=$1 at ${4:-80} columns did not end"
    ((status == 0)) || fail "man -l $2 failed ($status)"
    [[ -z "$warnings" || -n ${4:-} ]] || fail "man --warnings -l $2 under LC_ALL=$1 warns: $warnings"
}
man_page="$root/usr/share/man/man1/dormivo.1.gz"
zh_page="$root/usr/share/man/zh_CN/man1/dormivo.1.gz"
if [[ -f "$man_page" ]]; then
    render C "$man_page" "$scratch/dormivo.1.txt"
    render C.UTF-8 "$man_page" "$scratch/dormivo.1.utf8.txt"
    render C.UTF-8 "$man_page" /dev/null 40
    # Justified lines spread their words by more blanks: compare with one.
    tr -s ' ' <"$scratch/dormivo.1.txt" >"$scratch/dormivo.1.words.txt"
    for text in SYNOPSIS DESCRIPTION OPTIONS "WHEN THE ACTION HAPPENS" ENVIRONMENT FILES "EXIT STATUS" \
        "dormivo [-s]" DORMIVO_DRY_RUN set.ini autostart "<language>.ini" "60 seconds" "Dormivo $upstream"; do
        grep -qF -- "$text" "$scratch/dormivo.1.words.txt" || fail "the manual page lacks \"$text\""
    done
else
    fail "no manual page at /usr/share/man/man1/dormivo.1.gz"
fi
if [[ -f "$zh_page" ]]; then
    render C.UTF-8 "$zh_page" "$scratch/dormivo.zh_CN.1.txt"
    grep -qF "定时关机" "$scratch/dormivo.zh_CN.1.txt" || fail "the Chinese page lacks its summary"
    # Ragged right: no blanks stretched beside Chinese text (the title line
    # and a short option's tag before its text are spaced on purpose).
    stretched=$(sed -E '1d;$d;s/^ {7}-[^ ]+ +//' "$scratch/dormivo.zh_CN.1.txt" |
        grep -P '(\p{Han}|\p{P}) {2,}\S|\S {2,}\p{Han}' || true)
    [[ -z $stretched ]] || fail "the Chinese page is justified, blanks stretched: $stretched"
    render C.UTF-8 "$zh_page" /dev/null 40
else
    fail "no Chinese manual page at /usr/share/man/zh_CN/man1/dormivo.1.gz"
fi

# One version everywhere: the program, the changelog's latest entry, the
# AppStream release.
program="$root/usr/bin/dormivo"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
printed=$("${no_display[@]}" "$program" --version) || fail "dormivo --version exits with $?"
[[ "${printed%%$'\n'*}" == "Dormivo $upstream" ]] ||
    fail "dormivo --version prints \"${printed%%$'\n'*}\", the package is $version"
usage=$("${no_display[@]}" "$program" --help) || fail "dormivo --help exits with $?"
[[ "$usage" == "Usage: dormivo [-s]"* ]] || fail "dormivo --help prints: $usage"

zcat "$doc/changelog.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[[ "$changelog_version" == "$version" ]] ||
    fail "the changelog's latest entry is $changelog_version, the package is $version"

metainfo="$root/usr/share/metainfo/io.dormivo.Dormivo.metainfo.xml"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[[ "$release" == "$upstream" ]] || fail "the AppStream metadata's latest release is $release, the package is $upstream"

# The screenshots are the pictures in docs/, addressed from the homepage the
# package and the metadata share.
homepage=$(dpkg-deb -f "$deb" Homepage)
[[ -n "$homepage" ]] || fail "the package has no Homepage"
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
    fail "the AppStream metadata's homepage is not the package's $homepage"
shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[[ -n "$shots" ]] || fail "the AppStream metadata has no screenshots"
for url in $shots; do
    [[ "$url" == "$homepage"* && -f "$source/${url#"$homepage"}" ]] ||
        fail "screenshot $url is not a file of the project under $homepage"
done

if ((failures > 0)); then
    echo "$failures check(s) failed; the package and its unpacked tree are in $scratch" >&2
    exit 1
fi
rm -rf "$scratch"
echo "OK: $(basename "$deb") is lintian-clean, its manual pages render, its versions agree"
