#!/usr/bin/env bash
# Renders the PNG icons and the Windows .ico from dormivo.svg. The results are
# committed, so only whoever changes the drawing needs the tools:
#   apt-get install --no-install-recommends librsvg2-bin icoutils (scripts/packages/test-icons.txt)
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert icotool; do
    command -v "$tool" >/dev/null || {
        echo "render.sh: $tool is missing (Debian packages librsvg2-bin and icoutils)" >&2
        exit 1
    }
done

for size in 16 22 24 32 48 64 128 256; do
    dir="hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --output "$dir/dormivo.png" dormivo.svg
done

# The sizes Windows picks at 100 % to 200 % display scaling: small icons
# 16, 20, 24, 32; large ones 32, 40, 48, 64; 256 for the Explorer's largest
# views, kept PNG-compressed (-r); the others as bitmaps. 20 and 40 px are
# drawn for the .ico only.
windows=$(mktemp -d)
trap 'rm -rf "$windows"' EXIT
for size in 20 40; do
    rsvg-convert --width "$size" --height "$size" --output "$windows/$size.png" dormivo.svg
done
icotool --create --output dormivo.ico \
    hicolor/16x16/apps/dormivo.png \
    "$windows/20.png" \
    hicolor/24x24/apps/dormivo.png \
    hicolor/32x32/apps/dormivo.png \
    "$windows/40.png" \
    hicolor/48x48/apps/dormivo.png \
    hicolor/64x64/apps/dormivo.png \
    --raw=hicolor/256x256/apps/dormivo.png
