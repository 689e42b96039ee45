# What the Windows end-to-end scripts share; sourced, not run.
#   log, fail, wait_for     reports and polling (fail runs on_fail first, if defined)
#   start_wine_session W H  a private Xvfb display of W x H and a fresh Wine
#                           prefix in $work, with Chinese font links
#   open_tray_menu W H      the tray icon's menu in a Wine desktop of W x H
#   prefix_pids PATTERN     Linux processes of this Wine prefix whose command
#                           line matches PATTERN
# Set LOG_TAG before sourcing. start_wine_session takes $work (a fresh folder):
# from then on, on exit, Wine and the display stop and $work goes (kept with
# DORMIVO_E2E_KEEP=1).

log() { printf '[%s %s] %s\n' "$LOG_TAG" "$(date +%T)" "$*" >&2; }
fail() {
    log "FAIL: $*"
    declare -F on_fail >/dev/null && on_fail
    exit 1
}

# wait_for SECONDS MESSAGE COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local seconds=$1 message=$2 i
    shift 2
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$message"
}

prefix_pids() {
    local pid
    for pid in $(pgrep -f "$1"); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid"
    done
}

xvfb_pid=""
cleanup() {
    wineserver -k >/dev/null 2>&1
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    if [[ ${DORMIVO_E2E_KEEP:-0} == 1 ]]; then
        log "work folder kept: $work"
    else
        rm -rf "$work"
    fi
}

start_wine_session() {
    local width=$1 height=$2 face
    trap cleanup EXIT
    trap 'exit 130' INT TERM HUP
    export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 10 "Xvfb did not start: $(cat "$work/xvfb.log")" test -s "$work/display"
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    log "display $DISPLAY, prefix $WINEPREFIX"

    # Wine's background processes must not hold our output open.
    wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
    # Chinese captions: Wine's Tahoma (fonts-wine) links to a CJK font for
    # the characters it lacks.
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f \
            </dev/null >/dev/null 2>&1
    done
}

# open_tray_menu W H: a right click on the tray icon of a Wine desktop of
# W x H (its taskbar at the bottom, the icon the rightmost); the menu's
# window into menu, its place and size into menu_x, menu_y, menu_w, menu_h.
# On a loaded machine Wine has closed the menu again at once (the window
# was gone before it could be measured): then the click is repeated, as a
# user would, and each such attempt is logged.
open_tray_menu() {
    local attempt before i
    tray_windows() { xdotool search --onlyvisible --classname '^dormivo\.exe$' 2>/dev/null | sort; }
    menu=""
    for attempt in 1 2 3; do
        before=$(tray_windows)
        xdotool mousemove --sync $(($1 - 12)) $(($2 - 11)) click 3
        for ((i = 0; i < 50; i++)); do
            menu=$(comm -13 <(echo "$before") <(tray_windows) | head -n1)
            [[ -n $menu ]] && break
            sleep 0.1
        done
        sleep 0.5 # let it paint
        [[ -n $menu ]] && tray_windows | grep -qx "$menu" && break
        log "attempt $attempt: no tray menu stayed open${menu:+ (window $menu came and went)}"
        menu=""
        xdotool key Escape
        sleep 1
    done
    [[ -n $menu ]] || fail "no menu opened on a right click on the tray icon"
    read -r menu_x menu_y menu_w menu_h < <(xwininfo -id "$menu" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
}

# choose_about WINDOW: About from the main window's menu bar, as keys do:
# the last menu (after Language), its second item, after a click on the
# status bar gives the window the keyboard. (Another process cannot read
# a window's menus under Wine.)
choose_about() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
    xdotool mousemove --sync $((x + w / 2)) $((y + h - 6)) click 1
    sleep 0.5
    xdotool key --delay 200 F10 Right Right Right Down Down Return
}

# set_dpi DPI: Wine's LogPixels, with Wine stopped.
set_dpi() {
    local dpi=$1
    wineserver -k >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
}
