#!/usr/bin/env bash
# The main window and the About dialog at 96, 120, 144 and 192 dots per inch under Wine (the
# LogPixels setting): the client area is the 96-dpi layout (268 x 436)
# scaled, and every control keeps its place and size in proportion (within
# 2 pixels of rounding; the height of a combo box follows its font, within
# 15 %, and the field inside it is the combo box's own). A screenshot at
# 144 dpi of each goes to the screenshot folder. Last, at 192 dpi on a
# 1024 x 768 screen, with Wine's plain desktop and with its shell, the main
# window and the About dialog lie inside the work area (screenshots). Escape closes About, and Space too (its button has the
# focus). DORMIVO_DPIS picks other settings.
#
# Usage: dpi.sh DORMIVO_EXE WINDOW_LAYOUT_EXE [SCREENSHOT_FOLDER]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

readonly WINDOW_TIMEOUT=40
readonly SCREEN_W=1280 SCREEN_H=1024
readonly CLIENT_W=268 CLIENT_H=436
readonly DPIS=(${DORMIVO_DPIS:-96 120 144 192})

program=${1:?usage: $0 DORMIVO_EXE WINDOW_LAYOUT_EXE [SCREENSHOT_FOLDER]}
layout_tool=${2:?usage: $0 DORMIVO_EXE WINDOW_LAYOUT_EXE [SCREENSHOT_FOLDER]}
shots=${DORMIVO_E2E_SCREENSHOTS:-${3:-}}

LOG_TAG=windows-dpi
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

missing=()
for tool in wine wineserver Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    log "SKIP: missing ${missing[*]} (packages: wine wine64 xvfb xdotool x11-utils imagemagick)"
    exit 77
fi

work=$(mktemp -d /tmp/dormivo-windows-dpi.XXXXXX)
[[ -n $shots ]] || shots=$work
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
start_wine_session "$SCREEN_W" "$SCREEN_H"

main_window() { xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null | head -n1; }
has_main_window() { [[ -n $(main_window) ]]; }

# layout_at DPI: the window's layout at DPI, into $work/layout-DPI.txt.
layout_at() {
    local dpi=$1
    set_dpi "$dpi"
    DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$program" \
        </dev/null >"$work/dormivo-$dpi.out" 2>"$work/dormivo-$dpi.err" &
    wait_for "$WINDOW_TIMEOUT" "no window \"Dormivo 2009\" at $dpi dpi" has_main_window
    sleep 1 # let it paint
    measure "${SCREEN_W}x${SCREEN_H}" "Dormivo 2009 (演示)" "$work/layout-$dpi.txt"
    grep -q '^client ' "$work/layout-$dpi.txt" || fail "no layout at $dpi dpi: $(cat "$work/layout-$dpi.txt")"
    [[ $dpi == 144 ]] && shoot "$(main_window)" "$shots/windows-main-window-144dpi.png"

    open_about "at $dpi dpi"
    measure "${SCREEN_W}x${SCREEN_H}" "关于" "$work/about-$dpi.txt"
    grep -q '^client ' "$work/about-$dpi.txt" || fail "no About layout at $dpi dpi"
    [[ $dpi == 144 ]] && shoot "$(about_window)" "$shots/windows-about-144dpi.png"
    # Escape closes it; the focus starts on its button, so Space clicks that.
    local key=Escape
    [[ $dpi == 96 ]] || key=space
    xdotool key "$key"
    wait_for 5 "the About dialog stayed open after $key at $dpi dpi" no_about_window
}

# measure DESKTOP_SIZE TITLE FILE: the layout of our window TITLE, as the
# layout tool prints it, into FILE.
measure() {
    wine explorer /desktop=dormivo,"$1" "$layout_tool" DormivoForm "$2" </dev/null 2>/dev/null |
        tr -d '\r' >"$3"
}

# open_about WHERE: the About dialog, from the menu bar's last menu ("帮助", after "Language",
# then "关于"), after a click on the status bar gives the window the keyboard.
open_about() {
    choose_about "$(main_window)"
    wait_for 10 "no About dialog $1" has_about_window
    sleep 1
}

about_window() { xdotool search --onlyvisible --name '^关于$' 2>/dev/null | head -n1; }
has_about_window() { [[ -n $(about_window) ]]; }
no_about_window() { ! has_about_window; }

shoot() { # shoot WINDOW FILE
    local x y w h
    read -r x y w h < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2" || fail "no screenshot $2"
}

for dpi in "${DPIS[@]}"; do
    layout_at "$dpi"
    log "$dpi dpi: $(head -n1 "$work/layout-$dpi.txt"), $(grep -c '^control ' "$work/layout-$dpi.txt") controls"
done

read -r _ w96 h96 < <(head -n1 "$work/layout-96.txt")
((w96 == CLIENT_W && h96 == CLIENT_H)) || fail "at 96 dpi the client area is ${w96}x${h96}, not ${CLIENT_W}x${CLIENT_H}"

# compare NAME DPI: the problems of $work/NAME-DPI.txt against NAME-96.txt scaled.
compare() {
    awk -v dpi="$2" '
        function scaled(v) { return int(v * dpi / 96 + 0.5) }
        function off(got, want, slack) { d = got - want; if (d < 0) d = -d; return d > slack }
        FNR == 1 { file++ }
        file == 1 && /^client / { cw = $2; ch = $3 }
        file == 1 && /^control / { n96++; cls[n96] = $2; l[n96] = $3; t[n96] = $4; w[n96] = $5; h[n96] = $6 }
        file == 2 && /^client / {
            if (off($2, scaled(cw), 1) || off($3, scaled(ch), 1))
                printf "client area %dx%d, not %dx%d\n", $2, $3, scaled(cw), scaled(ch)
        }
        file == 2 && /^control / {
            i++
            if ($2 != cls[i]) { printf "control %d is a %s, at 96 dpi a %s\n", i, $2, cls[i]; next }
            if ($2 == "Edit") next # the combo box places its own field
            hs = ($2 == "ComboBox") ? scaled(h[i]) * 0.15 + 2 : 2
            if (off($3, scaled(l[i]), 2) || off($4, scaled(t[i]), 2) || off($5, scaled(w[i]), 2) ||
                off($6, scaled(h[i]), hs))
                printf "%s %d: %d,%d %dx%d, scaled from 96 dpi %d,%d %dx%d\n", $2, i, $3, $4, $5, $6,
                       scaled(l[i]), scaled(t[i]), scaled(w[i]), scaled(h[i])
        }
        END { if (i != n96) printf "%d controls, at 96 dpi %d\n", i, n96 }
    ' "$work/$1-96.txt" "$work/$1-$2.txt"
}

for dpi in "${DPIS[@]:1}"; do
    for name in layout about; do
        problems=$(compare "$name" "$dpi")
        [[ -z $problems ]] || fail "at $dpi dpi the $name is not the 96-dpi one scaled:
$problems"
    done
    log "$dpi dpi: main window $(head -n1 "$work/layout-$dpi.txt"), About $(head -n1 "$work/about-$dpi.txt"): the 96-dpi layout scaled"
done

# A screen too small for the scaled window (192 dpi on 1024 x 768): the
# whole main window and the About dialog lie in the work area, the layout
# scaled down to fit. Twice: on Wine's plain desktop, whose bar at the bottom
# appears only with the program's tray icon (after the work area was last
# measured, and no window is told), and with Wine's shell, whose taskbar is
# there from the start, as on Windows. The work area a window must keep to is
# the monitor's less a taskbar showing at an edge: measured from a program
# started later, the monitor's alone may already leave the bar out, or not.

# inside_work_area FILE WHAT: the "window" of a layout lies in its "work"
# area less its "taskbar".
inside_work_area() {
    local wl wt wr wb al at ar ab tl tt tr tb
    read -r _ wl wt wr wb < <(grep '^window ' "$1")
    read -r _ al at ar ab < <(grep '^work ' "$1")
    [[ -n ${wb:-} && -n ${ab:-} ]] || fail "no window or work area for $2: $(cat "$1")"
    if read -r _ tl tt tr tb < <(grep '^taskbar ' "$1"); then
        if ((tr - tl >= tb - tt)); then
            if ((tt + tb > at + ab)); then ((ab = tt < ab ? tt : ab)); else ((at = tb > at ? tb : at)); fi
        fi
    fi
    ((wl >= al && wt >= at && wr <= ar && wb <= ab)) ||
        fail "on 1024x768 at 192 dpi $2 ($wl,$wt)-($wr,$wb) leaves the work area ($al,$at)-($ar,$ab)"
    log "1024x768 at 192 dpi: $2 ($wl,$wt)-($wr,$wb) inside the work area ($al,$at)-($ar,$ab)"
}

# small_screen NAME SHELL: the main window and About on 1024 x 768 at 192 dpi
# with Wine's shell off (0) or on (1); screenshots NAME.png, NAME-about.png.
small_screen() {
    set_dpi 192
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops\dormivo' /v EnableShell /t REG_DWORD /d "$2" /f \
        </dev/null >/dev/null 2>&1
    DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,1024x768 "$program" \
        </dev/null >"$work/dormivo-$1.out" 2>"$work/dormivo-$1.err" &
    wait_for "$WINDOW_TIMEOUT" "no window \"Dormivo 2009\" on 1024x768 at 192 dpi ($1)" has_main_window
    sleep 1
    measure 1024x768 "Dormivo 2009 (演示)" "$work/layout-$1.txt"
    inside_work_area "$work/layout-$1.txt" "the main window ($1)"
    import -window root -crop 1024x768+0+0 +repage "$shots/$1.png" || fail "no screenshot $1.png"

    open_about "on 1024x768 at 192 dpi ($1)"
    measure 1024x768 "关于" "$work/about-$1.txt"
    inside_work_area "$work/about-$1.txt" "the About dialog ($1)"
    import -window root -crop 1024x768+0+0 +repage "$shots/$1-about.png" || fail "no screenshot $1-about.png"
    xdotool key space
    wait_for 5 "the About dialog stayed open ($1)" no_about_window
}

small_screen windows-main-window-192dpi-1024x768-plain-desktop 0
small_screen windows-main-window-192dpi-1024x768 1

log "screenshots: $shots/windows-main-window-144dpi.png, $shots/windows-about-144dpi.png, $shots/windows-main-window-192dpi-1024x768*.png"
log "PASS"
