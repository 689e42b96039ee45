#!/usr/bin/env bash
# The program at 200 % (QT_SCALE_FACTOR=2) on a 1024 x 768 screen (Xvfb,
# openbox, trayer): the main window is taller than the screen at that scale,
# so its layout is scaled down until it fits. Read from the X server, the
# main window and the About dialog, frame and title bar included, lie inside
# the work area (_NET_WORKAREA); screenshots of both.
# Usage: scaled_screen_test.sh PROGRAM [SCREENSHOT_FOLDER]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"

readonly MENU_BAR_HELP_X=376 # "帮助", the menu bar's fourth entry (after "Language"), at 200 %

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
desktop_skip_without_tools
[[ -x $program ]] || desktop_fail "no program at $program"
shots=$(desktop_shots_folder "${2:-}") || exit 1

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_prepare
desktop_start_buses
desktop_start_x
export DORMIVO_DRY_RUN=1 # nothing here asks for power

# frame_box WINDOW: "LEFT TOP RIGHT BOTTOM" of the window with the frame the
# window manager put around it (right and bottom just outside).
frame_box() {
    local x y w h extents
    read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    [[ -n ${h:-} && -n $extents ]] || return 1
    read -r fl fr ft fb <<<"$extents"
    echo "$((x - fl)) $((y - ft)) $((x + w + fr)) $((y + h + fb))"
}

# work_area: "LEFT TOP RIGHT BOTTOM" of the first desktop's work area.
work_area() {
    xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' |
        awk '{ print $1, $2, $1 + $3, $2 + $4 }'
}

# inside WINDOW: the framed window lies inside the work area.
inside() {
    local box l t r b al at ar ab
    box=$(frame_box "$1") || return 1
    read -r l t r b <<<"$box"
    read -r al at ar ab < <(work_area)
    ((l >= al && t >= at && r <= ar && b <= ab))
}

# check_inside WINDOW WHAT: waits (the frame is known only once the window is
# mapped, and the window is fitted again then) and reports.
check_inside() {
    desktop_wait_for 10 "$2 ($(frame_box "$1")) leaves the work area ($(work_area)) at 200 %" inside "$1"
    desktop_log "$2: $(frame_box "$1") inside the work area $(work_area) at 200 %"
}

QT_SCALE_FACTOR=2 desktop_launch dormivo 30 "$program"
PID=$DESKTOP_PID
WINDOW=$DESKTOP_WINDOW
check_inside "$WINDOW" "the main window"
sleep 0.5 # painted
import -window root "$shots/linux-main-window-scale2-1024x768.png" ||
    desktop_fail "no screenshot of the main window"

xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
xdotool mousemove --window "$WINDOW" --sync "$MENU_BAR_HELP_X" 12 click 1
sleep 0.5
desktop_keys Down Down Return # "帮助", past the separator "关于"
about_window() { xdotool search --all --onlyvisible --pid "$PID" --name '^关于$' 2>/dev/null | head -n 1; }
has_about() { [[ -n $(about_window) ]]; }
desktop_wait_for 10 "the About dialog did not open" has_about
check_inside "$(about_window)" "the About dialog"
sleep 0.5
import -window root "$shots/linux-about-scale2-1024x768.png" ||
    desktop_fail "no screenshot of the About dialog"
desktop_keys Escape

desktop_terminate "$PID" 10
desktop_log "passed"
