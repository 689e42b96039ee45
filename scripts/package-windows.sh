#!/usr/bin/env bash
# Builds the setup program (NSIS) and the portable zip of the Windows program,
# both named with the version:
#   dormivo-VERSION-win64-setup.exe, dormivo-VERSION-win64-portable.zip
# and, from them, the manifests of the Windows package managers:
#   manifests/winget/VERSION/Dormivo.Dormivo*.yaml   (the setup program)
#   manifests/scoop/dormivo.json                    (the portable zip)
# Run through the CMake target package_windows of the "windows" preset:
#   cmake --build --preset windows --target package_windows
# The same program and sources give the same bytes: every time stored in the
# archives is SOURCE_DATE_EPOCH (by default the time of the last commit).
# DORMIVO_EXE's console companion dormivo.com is taken from its folder.
# Usage: package-windows.sh OUTPUT_FOLDER DORMIVO_EXE VERSION STRIP_TOOL
#                           HOMEPAGE DOWNLOAD_URL SUMMARY PUBLISHER
set -euo pipefail
usage="usage: $0 OUTPUT_FOLDER DORMIVO_EXE VERSION STRIP_TOOL HOMEPAGE DOWNLOAD_URL SUMMARY PUBLISHER"
out=${1:?$usage}
exe=${2:?$usage}
version=${3:?$usage}
strip_tool=${4:?$usage}
homepage=${5:?$usage}
download_url=${6:?$usage}
summary=${7:?$usage}
publisher=${8:?$usage}
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in makensis zip sha256sum "$strip_tool"; do
    command -v "$tool" >/dev/null || {
        echo "package-windows.sh: $tool is missing (Debian packages nsis, zip, binutils-mingw-w64-x86-64)" >&2
        exit 1
    }
done
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
# zip stores local times: the same in every time zone.
export TZ=UTC

name=dormivo-$version-win64
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage"

# Windows' own editors before Windows 10 want CRLF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
"$strip_tool" --strip-all -o "$stage/dormivo.exe" "$exe"
# The console companion is built beside the program.
"$strip_tool" --strip-all -o "$stage/dormivo.com" "${exe%.exe}.com"
sed "s/@VERSION@/$version/" "$root/resources/windows/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
crlf "$root/LICENSE" "$stage/LICENSE.txt"
crlf "$root/THIRD-PARTY.md" "$stage/THIRD-PARTY.md"
files=(dormivo.com dormivo.exe LICENSE.txt README.txt THIRD-PARTY.md)
# The language files in the Language folder beside the program.
mkdir -p "$stage/Language"
languages=()
for language in "$root"/resources/language/*.ini; do
    cp "$language" "$stage/Language/"
    languages+=("Language/$(basename "$language")")
done

# Fixed modes and times, the folder's included, whatever the umask and the
# clock of the build.
chmod 0755 "$stage" "$stage/dormivo.exe" "$stage/dormivo.com" "$stage/Language"
chmod 0644 "$stage/README.txt" "$stage/LICENSE.txt" "$stage/THIRD-PARTY.md" "$stage"/Language/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$stage" "$stage"/* "$stage"/Language/*

# The portable zip: one folder, its entries in a fixed order, no extra
# attributes (owner ids, access times).
zip_file=$out/$name-portable.zip
rm -f "$zip_file"
(cd "$out" && printf '%s\n' "$name/" "${files[@]/#/$name/}" "$name/Language/" "${languages[@]/#/$name/}" |
    zip -q -X -9 "$zip_file" -@)

# The setup program takes the program's icon from the sources. (A copy in
# the build folder would shadow it for the resource compiler, which runs there.)
setup=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DPUBLISHER="$publisher" -DSTAGE="$out/$name" -DICON="$root/resources/icons/dormivo.ico" -DOUTFILE="$setup" \
    "$root/resources/windows/dormivo.nsi"

bash "$root/scripts/windows-manifests.sh" "$version" "$setup" "$zip_file" "$out/manifests" \
    "$homepage" "$download_url" "$summary" "$publisher"

printf '%s\t%s\n' "$(stat -c %s "$setup")" "$setup" "$(stat -c %s "$zip_file")" "$zip_file"
