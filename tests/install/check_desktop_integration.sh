#!/usr/bin/env bash
# Usage: check_desktop_integration.sh CMAKE BUILD_DIR COMPONENT APP_ID STAGE_DIR
# Installs COMPONENT of BUILD_DIR under STAGE_DIR with the prefix /usr, runs the
# desktop-entry and AppStream validators on the installed files, and checks that
# the launcher's program and icon are where a desktop looks for them.
set -euo pipefail
cmake=$1 build=$2 component=$3 app_id=$4 stage=$5

source "$(dirname "$0")/checks.sh"
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream

rm -rf "$stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr --component "$component" >/dev/null
root="$stage/usr"

desktop="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"
[[ -f "$desktop" ]] || { echo "FAIL: no launcher at $desktop" >&2; exit 1; }
[[ -f "$metainfo" ]] || { echo "FAIL: no AppStream metadata at $metainfo" >&2; exit 1; }

# Both validators exit non-zero on errors; their warnings are printed for the log.
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }

exec_line=$(key Exec)
program=${exec_line%% *}
[[ -x "$root/bin/$program" ]] || fail "Exec=$exec_line: no executable $root/bin/$program"

# The session bus's activation file starts the installed program hidden.
service="$root/share/dbus-1/services/$app_id.service"
[[ -f "$service" ]] || fail "no activation file at $service"
grep -qx "Name=$app_id" "$service" || fail "$app_id.service does not name $app_id"
grep -qx "Exec=/usr/bin/$program -s" "$service" || fail "$app_id.service: $(grep Exec= "$service")"

grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"

# The hicolor theme: one PNG per fixed size, of that size, and the scalable SVG.
icon=$(key Icon)
[[ -n "$icon" && "$icon" != */* ]] || fail "Icon=$icon is not a theme icon name"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [[ ! -f "$png" ]]; then
        fail "no ${size} px icon at $png"
    elif [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]]; then
        fail "$png is not a PNG file"
    elif [[ "$(png_size "$png")" != "${size}x${size}" ]]; then
        fail "$png is $(png_size "$png"), not ${size}x${size}"
    fi
done
svg="$root/share/icons/hicolor/scalable/apps/$icon.svg"
[[ -f "$svg" ]] || fail "no scalable icon at $svg"
grep -q "<svg" "$svg" || fail "$svg is not an SVG file"

if ((failures > 0)); then
    echo "$failures check(s) failed; the installed tree is in $stage" >&2
    exit 1
fi
rm -rf "$stage"
echo "OK: $app_id installs a valid launcher, valid AppStream metadata and its icons"
