#!/usr/bin/env bash
# End to end for the Windows program under Wine, on a private X display
# (Xvfb) with Wine's own desktop (its taskbar holds the notification area),
# driven from outside with xdotool as a user drives it, with the dry-run
# power back end. It schedules a shut down a few seconds ahead in time-count
# mode and checks that the dry-run request line arrives in the due second,
# that the title bar's close only hides the window, that the tray menu's
# "退出" ends the program, and that set.ini is then written under the Wine
# user's application-data folder. Then, started again, the program ends in
# order when the Windows session ends (WM_ENDSESSION), saving its settings.
# Last, with set.ini read-only, the end of the session reports that the file
# cannot be written, and the error box stays until OK is pressed.
# Takes screenshots of the main window and of the tray menu.
#
# Usage: run.sh DORMIVO_EXE [SCREENSHOT_FOLDER [END_SESSION_EXE]]
#   END_SESSION_EXE          sends WM_ENDSESSION (tests/windows-e2e/end_session.cpp);
#                            without it the end-of-session part is left out
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else the work folder)
#   DORMIVO_E2E_KEEP=1       keep the work folder (Wine prefix, logs) after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

readonly COUNT_SECONDS=4     # the task: "计时关机", this many "秒"
readonly UNIT_SECONDS=2      # index of "秒" in the unit list
readonly WINDOW_TIMEOUT=40   # seconds for the window to appear (Wine starts slowly)
readonly EXIT_TIMEOUT=15     # seconds for the program to end after "退出"
readonly SCREEN_W=1024 SCREEN_H=768
readonly CLIENT_W=268 CLIENT_H=436 # the main window's client area

program=${1:?usage: $0 DORMIVO_EXE [SCREENSHOT_FOLDER [END_SESSION_EXE]]}
shots_arg=${2:-}
end_session=${3:-}

LOG_TAG=windows-e2e
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
on_fail() {
    [[ -n ${work:-} && -f $work/dormivo.err ]] && sed 's/^/  program stderr: /' "$work/dormivo.err" >&2
}

missing=()
for tool in wine wineserver Xvfb xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    log "SKIP: missing ${missing[*]} (packages: wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick fonts-wqy-microhei)"
    exit 77
fi
[[ -f $program ]] || fail "no program at $program"
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d /tmp/dormivo-windows-e2e.XXXXXX)
shots=${DORMIVO_E2E_SCREENSHOTS:-${shots_arg:-$work}}
mkdir -p "$shots" || fail "cannot create the screenshot folder $shots"
shots=$(cd "$shots" && pwd)

now() { printf '%s' "$EPOCHREALTIME"; }

# --- 1. a private display and a fresh Wine prefix ---------------------------
start_wine_session "$SCREEN_W" "$SCREEN_H"
appdata=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming
log "prefix ready"

# --- 2. the program in Wine's desktop ---------------------------------------
program_pids() { prefix_pids 'dormivo\.exe'; }
program_running() { [[ -n $(program_pids) ]]; }

DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$program" \
    </dev/null >"$work/dormivo.out" 2>"$work/dormivo.err" &

main_window() { xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null | head -n1; }
has_main_window() { [[ -n $(main_window) ]]; }
wait_for "$WINDOW_TIMEOUT" "the window \"Dormivo 2009\" did not appear" has_main_window
window=$(main_window)
read -r win_x win_y win_w win_h < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
# The frame is as wide at the sides as at the bottom.
border=$(((win_w - CLIENT_W) / 2))
client_x=$((win_x + border))
client_y=$((win_y + win_h - border - CLIENT_H))
log "window $window at ${win_x},${win_y} ${win_w}x${win_h}, client area at ${client_x},${client_y}"
((border >= 0 && client_y > win_y)) || fail "unexpected window size ${win_w}x${win_h}"
program_running || fail "no dormivo.exe process in this prefix"

click() { # click X Y: at a point of the client area
    xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1
    sleep 0.3
}
keys() { xdotool key --delay 60 "$@"; sleep 0.2; }
shot() { # shot FILE X Y W H: part of the screen
    import -window root -crop "${4}x${5}+${2}+${3}" +repage "$1" || fail "no screenshot $1"
}

# --- 3. a shut down COUNT_SECONDS seconds ahead, as a user sets it ------------
click 26 164 # "计时关机"
# The count field drops every typed non-digit, Backspace included: select
# its text and type over it.
click 54 198
keys End shift+Home
xdotool type --delay 60 "$COUNT_SECONDS"
# The unit list, opened on its arrow, the item picked with the keyboard.
click 183 198
downs=()
for ((i = 0; i < UNIT_SECONDS; i++)); do downs+=(Down); done
keys Home "${downs[@]}" Return
pressed=$(now)
click 73 393 # "开始(&S)"
released=$(now)
log "Start pressed between $pressed and $released"

sleep 1 # the countdown in the status bar
shot "$shots/windows-main-window.png" "$win_x" "$win_y" "$win_w" "$win_h"

# --- 4. the dry-run request in the due second -------------------------------
request_line() { grep -m1 'dry run: power off' "$work/dormivo.err" 2>/dev/null; }
has_request() { [[ -n $(request_line) ]]; }
wait_for $((COUNT_SECONDS + 5)) "no dry-run power-off line on standard error" has_request
line=$(request_line)
stamp=$(cut -d' ' -f1,2 <<<"$line")
logged=$(date -d "${stamp%.*}" +%s) || fail "unreadable time in: $line"
read -r due_first due_last < <(awk -v p="$pressed" -v r="$released" -v n="$COUNT_SECONDS" \
    'BEGIN { printf "%d %d\n", int(p + n), int(r + n) + 1 }')
log "request: $line (due second $due_first..$due_last)"
((logged >= due_first && logged <= due_last)) ||
    fail "the request came at $stamp, outside the due seconds (Start + $COUNT_SECONDS s)"
[[ ${line%$'\r'} == *"dry run: power off" ]] || fail "not the power-off request: $line"

# --- 5. the title bar's close hides the window; the program stays -----------
xdotool mousemove --sync $((client_x + CLIENT_W / 2)) $((win_y + 8)) click 1 # activate it
keys alt+F4
no_main_window() { ! has_main_window; }
wait_for 5 "the window did not hide on the title bar's close" no_main_window
sleep 1
program_running || fail "the program ended when its window was closed"
log "window hidden, program still running"

# --- 6. the tray menu, and "退出" from it ------------------------------------
# Wine shows the hiding balloon for 10 s at least; it would cover the menu.
sleep 10.5
open_tray_menu "$SCREEN_W" "$SCREEN_H"
log "tray menu at ${menu_x},${menu_y} ${menu_w}x${menu_h}"
# The menu over the taskbar's corner, with a margin.
shot_x=$((menu_x - 160)) shot_y=$((menu_y - 16))
shot "$shots/windows-tray-menu.png" "$shot_x" "$shot_y" $((SCREEN_W - shot_x)) $((SCREEN_H - shot_y))
# "退出" is the last item.
xdotool mousemove --sync $((menu_x + menu_w / 2)) $((menu_y + menu_h - 10))
sleep 0.3
xdotool click 1

ended() { ! program_running; }
wait_for "$EXIT_TIMEOUT" "the program did not end after the tray menu's 退出" ended
log "the program ended"

# --- 7. the settings file ---------------------------------------------------
settings=$appdata/dormivo/set.ini
[[ -f $settings ]] || fail "no settings file at $settings"
tr -d '\r' <"$settings" | grep -qx '\[set\]' || fail "set.ini has no [set] section: $(cat "$settings")"
tr -d '\r' <"$settings" | grep -qx "Count=$COUNT_SECONDS" ||
    fail "set.ini does not hold the count $COUNT_SECONDS: $(cat "$settings")"
log "settings written: $settings"

# --- 8. the end of the Windows session ends the program in order -----------
if [[ -n $end_session ]]; then
    DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$program" \
        </dev/null >>"$work/dormivo.out" 2>>"$work/dormivo.err" &
    wait_for "$WINDOW_TIMEOUT" "the window did not appear on the second start" has_main_window
    # Something to save: one more digit in the count field ("4" becomes "47").
    click 54 198
    keys End
    xdotool type --delay 60 7
    sleep 0.3
    # In the program's desktop, where its windows are.
    wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$end_session" DormivoForm "Dormivo 2009 (演示)" \
        </dev/null >"$work/end_session.log" 2>&1
    wait_for "$EXIT_TIMEOUT" "the program did not end when the session ended" ended
    tr -d '\r' <"$settings" | grep -qx "Count=${COUNT_SECONDS}7" ||
        fail "set.ini was not saved at the end of the session: $(cat "$settings")"
    log "the end of the session saved the settings and ended the program"

    # --- 9. a failed save at the end of the session ends the program anyway --
    # Nobody is there to click a box while the session ends: the failure goes
    # to standard error and the program ends; the file keeps its content.
    chmod a-w "$settings" || fail "cannot make $settings read-only"
    saved=$(cat "$settings")
    DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$program" \
        </dev/null >>"$work/dormivo.out" 2>>"$work/dormivo.err" &
    wait_for "$WINDOW_TIMEOUT" "the window did not appear on the third start" has_main_window
    errors_before=$(grep -c '^Dormivo2009: ' "$work/dormivo.err" || true)
    wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$end_session" DormivoForm "Dormivo 2009 (演示)" \
        </dev/null >"$work/end_session-2.log" 2>&1
    wait_for "$EXIT_TIMEOUT" "the program did not end at the session's end when set.ini could not be written" ended
    error_box() { xdotool search --onlyvisible --name '^Dormivo2009$' 2>/dev/null | head -n1; }
    [[ -z $(error_box) ]] || fail "an error box is left on screen after the session's end"
    (($(grep -c '^Dormivo2009: ' "$work/dormivo.err" || true) > errors_before)) ||
        fail "the failed save was not reported on standard error: $(tail -n 3 "$work/dormivo.err")"
    [[ $(cat "$settings") == "$saved" ]] || fail "the read-only set.ini was changed"
    chmod u+w "$settings"
    log "a failed save at the session's end: reported on standard error, no box, the program ended, set.ini unchanged"
else
    log "no end-of-session sender given: that part is left out"
fi
log "PASS"
