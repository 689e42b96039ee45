#!/usr/bin/env bash
# Renders the PNG icons and the Windows .ico from dormivo.svg. The results are
# committed, so only whoever changes the drawing needs the tools:
#   apt-get install --no-install-recommends librsvg2-bin icoutils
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

# Windows keeps the 256 px image PNG-compressed (-r); the small ones as bitmaps.
icotool --create --output dormivo.ico \
    hicolor/16x16/apps/dormivo.png \
    hicolor/32x32/apps/dormivo.png \
    hicolor/48x48/apps/dormivo.png \
    --raw=hicolor/256x256/apps/dormivo.png
