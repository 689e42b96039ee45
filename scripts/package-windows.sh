#!/usr/bin/env bash
# Builds the setup program (NSIS) and the portable zip of the Windows program,
# both named with the version:
#   dormivo-VERSION-win64-setup.exe, dormivo-VERSION-win64-portable.zip
# Run through the CMake target package_windows of the "windows" preset:
#   cmake --build --preset windows --target package_windows
# Usage: package-windows.sh DORMIVO_EXE VERSION OUTPUT_FOLDER STRIP_TOOL
set -euo pipefail
exe=${1:?usage: $0 DORMIVO_EXE VERSION OUTPUT_FOLDER STRIP_TOOL}
version=${2:?version missing}
out=${3:?output folder missing}
strip_tool=${4:?strip tool missing}
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in makensis zip "$strip_tool"; do
    command -v "$tool" >/dev/null || {
        echo "package-windows.sh: $tool is missing (Debian packages nsis, zip, binutils-mingw-w64-x86-64)" >&2
        exit 1
    }
done

name=dormivo-$version-win64
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage"

# Windows' own editors before Windows 10 want CRLF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
"$strip_tool" --strip-all -o "$stage/dormivo.exe" "$exe"
sed "s/@VERSION@/$version/" "$root/resources/windows/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
crlf "$root/LICENSE" "$stage/LICENSE.txt"
crlf "$root/THIRD-PARTY.md" "$stage/THIRD-PARTY.md"

# The portable zip: one folder, fixed times so that the same input gives
# the same archive.
zip_file=$out/$name-portable.zip
rm -f "$zip_file"
touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}" "$stage"/*
(cd "$out" && zip -q -X -9 -r "$zip_file" "$name")

# The setup program takes the program's icon from the sources. (A copy in
# the build folder would shadow it for the resource compiler, which runs there.)
setup=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DSTAGE="$out/$name" -DICON="$root/resources/icons/dormivo.ico" -DOUTFILE="$setup" \
    "$root/resources/windows/dormivo.nsi"

printf '%s\t%s\n' "$(stat -c %s "$setup")" "$setup" "$(stat -c %s "$zip_file")" "$zip_file"
