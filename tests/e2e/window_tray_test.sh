#!/usr/bin/env bash
# End to end on Linux, on the private desktop of desktop_session.sh (with the
# desktop's notification service): hiding, showing and modality as a user
# meets them under a real window manager and tray host.
#
# 1. Started with "-s" on a saved "shut down at 23:30" (timing mode): a tray
#    click shows the window minimized, a restore shows it, the title bar's
#    close hides it with a balloon, and the next tray click shows it on the
#    first click and it stays shown. The settings saved at the end are the
#    bytes saved before: showing the window changed nothing.
# 2. The tray menu opens while the About dialog is open.
# 3. "-reverse -s": Qt's own option comes first, so "-s" is not the first
#    argument as typed and the window shows. Minimize hides it: the window
#    is unmapped, the balloon goes through the notification service for at
#    least 5 s, and a click where "开始(S)" was starts nothing.
#
# Usage: window_tray_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else .)
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly WINDOW_TIMEOUT=20 # seconds for the window to appear
readonly EXIT_TIMEOUT=5    # seconds for the program to end on SIGTERM
readonly MENU_BAR_HELP_X=188 # "帮助", the menu bar's fourth entry (after "Language")
readonly START_BUTTON_X=73 START_BUTTON_Y=393 # "开始(S)" in the client area

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program"
shots=$(desktop_shots_folder "${2:-}") || exit 1
executable=$(realpath "$program")
base=${executable##*/}

test_start=$(desktop_now)
desktop_start --logind
desktop_start_notifications
# Nothing here may reach logind: a task started by a stray click would.
export DORMIVO_DRY_RUN=1

settings_file=$XDG_CONFIG_HOME/$base/set.ini
mkdir -p "${settings_file%/*}"
printf '%s\r\n' '[set]' Hour=23 Minute=30 Count=1 Unit=0 Timing=1 TimeCount=0 ShutDown=1 \
    ReBoot=0 LogOff=0 Hibernation=0 Lock=0 CloseMonitor=0 Sleep=0 ShowHint=1 >"$settings_file"
saved_settings=$DESKTOP_DIR/saved-set.ini
cp "$settings_file" "$saved_settings"

# --- helpers ------------------------------------------------------------------

# Any top-level window of PID captioned "Dormivo 2009", mapped or not.
main_window() {
    xdotool search --all --pid "$PID" --name "$DORMIVO_TITLE_PATTERN" 2>/dev/null | head -n 1
}
# (xwininfo and xprop ask for a click when given no window: never call them so.)
main_window_viewable() {
    local window
    window=$(main_window)
    [[ -n $window && $(desktop_map_state "$window") == IsViewable ]]
}
main_window_hidden() { ! main_window_viewable; }
# WM_STATE: Iconic while minimized, Normal while shown, none once withdrawn.
main_window_iconic() {
    local window
    window=$(main_window)
    [[ -n $window && $(xprop -id "$window" WM_STATE 2>/dev/null) == *Iconic* ]]
}

tray_click() {
    local icon x y w h
    icon=$(desktop_tray_icon "$PID")
    [[ -n $icon ]] || desktop_fail "no tray icon of $PID in trayer's panel"
    read -r _ x y w h <<<"$icon"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
    desktop_park_pointer
}

notifications() { grep -c ' Notify ' "$DESKTOP_NOTIFY_LOG" 2>/dev/null; }
hide_balloons() { grep -c ' Notify .*"Dormivo仍在运行："' "$DESKTOP_NOTIFY_LOG" 2>/dev/null; }

# expect_hide_balloon COUNT: the COUNTth hide balloon arrived, shown at least 5 s.
expect_hide_balloon() {
    local count=$1 line timeout
    desktop_wait_for 3 "no hide balloon number $count at the notification service" \
        test "$(hide_balloons)" -ge "$count"
    line=$(grep ' Notify .*"Dormivo仍在运行："' "$DESKTOP_NOTIFY_LOG" | tail -n 1)
    timeout=${line##* }
    ((timeout >= 5000)) || desktop_fail "the hide balloon asks for $timeout ms, less than 5 s: $line"
}

# no_min_max WINDOW WHAT: the window asks the window manager (Motif hints:
# flags, functions, decorations) for no minimize and no maximize, neither
# as a function nor as a title-bar button.
no_min_max() {
    local hints flags functions decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null) || desktop_fail "$2: no window properties"
    [[ $hints == *' = '* ]] || desktop_fail "$2: no Motif hints: $hints"
    IFS=', ' read -r flags functions decorations _ <<<"${hints#*= }"
    (((flags & 3) == 3)) || desktop_fail "$2: the Motif hints set no functions and decorations: $hints"
    (((functions & 0x18) == 0 && (functions & 1) == 0)) ||
        desktop_fail "$2: minimize or maximize allowed: $hints"
    (((decorations & 0x60) == 0 && (decorations & 1) == 0)) ||
        desktop_fail "$2: a minimize or maximize button asked for: $hints"
}

# launch_hidden NAME ARGUMENT...: started in the tray only; sets PID.
launch_hidden() {
    local name=$1
    shift
    desktop_spawn "$name" "$program" "$@"
    PID=$DESKTOP_PID
    desktop_wait_for "$WINDOW_TIMEOUT" "$name: no tray icon" desktop_has_tray_icon "$PID"
    sleep 0.5
    [[ -z $(desktop_find_window "$PID") ]] || desktop_fail "$name: started with -s, yet the window shows"
}

# --- 1. "-s": showing the window changes no setting ----------------------------
launch_hidden dormivo-tray-only -s
tray_click
desktop_wait_for 3 "the first tray click after -s did not bring the window up minimized" \
    main_window_iconic
xdotool windowactivate "$(main_window)" >/dev/null 2>&1 # the taskbar button's restore
desktop_wait_for 3 "the window did not come up on a restore" main_window_viewable
WINDOW=$(main_window)
desktop_close_by_wm "$WINDOW" # the title bar's close
desktop_wait_for 3 "the title bar's close did not hide the window" main_window_hidden
expect_hide_balloon 1
tray_click
desktop_wait_for 3 "one tray click after restore and close did not show the window" \
    main_window_viewable
sleep 1
main_window_viewable || desktop_fail "the window hid again by itself after the tray click"
main_window_iconic && desktop_fail "the window came back minimized after it had been restored"
(($(hide_balloons) == 1)) || desktop_fail "a hide balloon came without a hide: $(cat "$DESKTOP_NOTIFY_LOG")"
desktop_log "-s: minimized on the first show, restored, closed to the tray, shown on one click"
no_min_max "$(main_window)" "the main window"

# --- 2. the tray menu while the About dialog is open -------------------------------
WINDOW=$(main_window)
desktop_open_main_menu "$PID" "$WINDOW" "$MENU_BAR_HELP_X"
desktop_keys Down Down Return # "帮助", past the separator "关于"
about_open() { [[ -n $(xdotool search --all --onlyvisible --pid "$PID" --name '^关于$' 2>/dev/null) ]]; }
desktop_wait_for 3 "the About dialog did not open" about_open
no_min_max "$(xdotool search --all --onlyvisible --pid "$PID" --name '^关于$' | head -n 1)" About
desktop_open_tray_menu "$PID" # fails when no menu opens
import -window root "$shots/dormivo-tray-menu-over-about.png" ||
    desktop_fail "no screenshot of the tray menu over the About dialog"
desktop_keys Escape
about_window=$(xdotool search --all --onlyvisible --pid "$PID" --name '^关于$' | head -n 1)
desktop_close_by_wm "$about_window"
desktop_wait_for 3 "the About dialog did not close" eval '! about_open'
desktop_log "the tray menu opened while the About dialog was open"

desktop_terminate "$PID" "$EXIT_TIMEOUT"
! grep -q 'setNetWmStateOnUnmappedWindow' "$DESKTOP_DIR/dormivo-tray-only.log" ||
    desktop_fail "Qt warned of window states set on an unmapped window: $(cat "$DESKTOP_DIR/dormivo-tray-only.log")"
cmp -s "$settings_file" "$saved_settings" ||
    desktop_fail "showing and hiding the window changed the saved settings:
$(cat -A "$settings_file")
saved before:
$(cat -A "$saved_settings")"
desktop_log "settings unchanged after the run (timing mode, 23:30)"

# --- 3. "-s" only as the first argument as typed; minimize unmaps --------------
desktop_launch dormivo-reverse "$WINDOW_TIMEOUT" "$program" -reverse -s
PID=$DESKTOP_PID
desktop_log "-reverse -s: the window showed"
WINDOW=$DESKTOP_WINDOW
read -r start_x start_y < <(xdotool getwindowgeometry --shell "$WINDOW" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END {print x, y}')
menu_bar=$(desktop_menu_bar_height "$WINDOW") || exit 1
xdotool windowminimize "$WINDOW"
desktop_wait_for 3 "minimize did not hide the window" main_window_hidden
expect_hide_balloon 2
sleep 0.5
[[ $(desktop_map_state "$WINDOW") == IsUnMapped ]] ||
    desktop_fail "the minimized window is still mapped: $(desktop_map_state "$WINDOW")"
import -window root "$shots/dormivo-minimized-desktop.png" ||
    desktop_fail "no screenshot of the desktop after minimize"
before=$(notifications)
xdotool mousemove --sync $((start_x + START_BUTTON_X)) $((start_y + menu_bar + START_BUTTON_Y)) click 1
sleep 1
(($(notifications) == before)) ||
    desktop_fail "a click where \"开始(S)\" was reached the hidden window: $(tail -n 1 "$DESKTOP_NOTIFY_LOG")"
desktop_park_pointer
desktop_log "minimize: window unmapped, balloon for >= 5 s, a click on the empty spot did nothing"

desktop_terminate "$PID" "$EXIT_TIMEOUT"

total=$(awk -v a="$test_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
echo "PASS: -s shows minimized then normally on one click after a restore, settings unchanged; minimize unmaps and clicks pass through; balloons >= 5 s via the notification service; tray menu opens over About; -reverse -s shows the window; $total s in all"
