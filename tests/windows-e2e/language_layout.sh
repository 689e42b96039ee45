#!/usr/bin/env bash
# The main window and the About dialog in every shipped language under Wine,
# at 96 and 192 dots per inch on a 1024 x 768 desktop, the language chosen
# from LANG as at a start: each control is as wide and high as the system
# measures its texts to need (a caption, a box's widest item, with the mark,
# edges or arrow around them), no two controls of one parent overlap, and
# the window lies inside the work area.
#
# With a SCREENSHOT_FOLDER, the German window at 96 dpi is photographed
# there (windows-main-window-de.png).
#
# Usage: language_layout.sh DORMIVO_EXE WINDOW_LAYOUT_EXE [SCREENSHOT_FOLDER]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

readonly WINDOW_TIMEOUT=40
readonly LOCALES=(${DORMIVO_LOCALES:-zh_CN en_US de_DE fr_FR es_ES it_IT ja_JP})
readonly DPIS=(96 192)

program=${1:?usage: $0 DORMIVO_EXE WINDOW_LAYOUT_EXE}
layout_tool=${2:?usage: $0 DORMIVO_EXE WINDOW_LAYOUT_EXE}
shots=${3:-}

LOG_TAG=windows-language-layout
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

missing=()
for tool in wine wineserver Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    log "SKIP: missing ${missing[*]} (packages: wine wine64 xvfb xdotool)"
    exit 77
fi

work=$(mktemp -d /tmp/dormivo-windows-language-layout.XXXXXX)
start_wine_session 1024 768

main_window() { xdotool search --onlyvisible --name '^Dormivo 2009' 2>/dev/null | head -n1; }
has_main_window() { [[ -n $(main_window) ]]; }

# faults FILE: what is cut, overlaps or leaves the work area in a layout.
faults() {
    awk '
        /^control / {
            n++; cls[n] = $2; l[n] = $3; t[n] = $4; w[n] = $5; h[n] = $6; p[n] = $7
            if ($8 > $5) printf "%s at %d,%d is %d wide, its text needs %d\n", $2, $3, $4, $5, $8
            if ($2 != "ComboBox" && $9 > $6)
                printf "%s at %d,%d is %d high, its text needs %d\n", $2, $3, $4, $6, $9
        }
        /^window / { wl = $2; wt = $3; wr = $4; wb = $5 }
        /^work / { al = $2; at = $3; ar = $4; ab = $5 }
        END {
            for (i = 1; i <= n; i++)
                for (j = i + 1; j <= n; j++)
                    if (p[i] == p[j] && w[i] > 0 && w[j] > 0 && l[i] < l[j] + w[j] && l[j] < l[i] + w[i] &&
                        t[i] < t[j] + h[j] && t[j] < t[i] + h[i])
                        printf "%s at %d,%d overlaps %s at %d,%d\n", cls[i], l[i], t[i], cls[j], l[j], t[j]
            if (wl < al || wt < at || wr > ar || wb > ab)
                printf "the window (%d,%d)-(%d,%d) leaves the work area (%d,%d)-(%d,%d)\n", wl, wt, wr, wb, al, at, ar, ab
        }
    ' "$1"
}

# layout_tool ARGUMENT...: the layout tool in Wine's desktop.
layout_tool() {
    wine explorer /desktop=dormivo,1024x768 "$layout_tool" "$@" </dev/null 2>/dev/null | tr -d '\r'
}
# measure FILE [WHICH]: the layout of our visible window with a menu bar
# (WHICH "-", the main window) or without one ("+", the About dialog), as
# the layout tool prints it; fails when there is none.
measure() {
    layout_tool DormivoForm "${2:--}" >"$1"
    grep -q '^client ' "$1"
}
# check_layout FILE WHAT: logs the faults of a layout and counts them.
check_layout() {
    local problems
    problems=$(faults "$1")
    if [[ -n $problems ]]; then
        log "FAIL: $2:"$'\n'"$problems"
        failures=$((failures + 1))
    else
        log "$2: $(head -n1 "$1"), $(grep -c '^control ' "$1") controls fit"
    fi
}

failures=0
for dpi in "${DPIS[@]}"; do
    for locale in "${LOCALES[@]}"; do
        set_dpi "$dpi"
        LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 DORMIVO_DRY_RUN=1 \
            wine explorer /desktop=dormivo,1024x768 "$program" \
            </dev/null >"$work/dormivo-$locale-$dpi.out" 2>"$work/dormivo-$locale-$dpi.err" &
        wait_for "$WINDOW_TIMEOUT" "no main window for $locale at $dpi dpi" has_main_window
        sleep 1 # let it lay out and paint
        if [[ -n $shots && $locale == de_DE && $dpi == 96 ]] && command -v import >/dev/null; then
            mkdir -p "$shots"
            import -window "$(main_window)" "$shots/windows-main-window-de.png" ||
                fail "no screenshot of the German window"
        fi
        file=$work/layout-$locale-$dpi.txt
        measure "$file" || fail "no layout for $locale at $dpi dpi: $(cat "$file")"
        check_layout "$file" "$locale at $dpi dpi"
        choose_about "$(main_window)"
        file=$work/about-$locale-$dpi.txt
        wait_for 10 "no About dialog for $locale at $dpi dpi" measure "$file" +
        check_layout "$file" "About, $locale at $dpi dpi"
    done
done
((failures == 0)) || fail "$failures layouts with cut or overlapping texts"
log "PASS"
