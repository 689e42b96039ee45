#!/usr/bin/env bash
# End to end on Linux: the built program on a private desktop (Xvfb, openbox,
# trayer, logind's mock on private buses), driven from outside as a user
# drives it. It schedules a shut down a few seconds ahead in time-count mode
# and checks that logind is asked to power off in the due second, that the
# title bar's close only hides the window to the tray, and that SIGTERM ends
# the program cleanly. Takes screenshots of the main window and the tray menu.
#
# Usage: scheduled_shutdown_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else .)
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly COUNT_SECONDS=4      # the task: "计时关机", this many "秒"
readonly UNIT_SECONDS=2       # index of "秒" in the unit list
readonly WINDOW_TIMEOUT=20    # seconds for the window to appear
readonly EXIT_TIMEOUT=5       # seconds for the program to end on SIGTERM

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program"
shots=$(desktop_shots_folder "${2:-}") || exit 1

test_start=$(desktop_now)
desktop_start --logind

# --- 1. the program and its window ------------------------------------------
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
window_seconds=$DESKTOP_WINDOW_SECONDS
desktop_log "window $window \"$DORMIVO_CAPTION\" up after $window_seconds s"

desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
    desktop_has_tray_icon "$DORMIVO_PID"

# --- 2. a shut down a few seconds ahead, started as a user does -------------
desktop_set_count_task "$DORMIVO_PID" "$window" "$COUNT_SECONDS" "$UNIT_SECONDS"
# "关机" is selected at first start. "开始(&S)": the button acts on the
# release, which falls between these two times.
desktop_point "$window" 73 393
pressed=$(desktop_now)
xdotool click 1
released=$(desktop_now)
desktop_log "Start pressed between $pressed and $released"

# The main window with the countdown running.
sleep 1
import -window "$window" -frame "$shots/dormivo-main-window.png" 2>/dev/null ||
    import -window "$window" "$shots/dormivo-main-window.png" ||
    desktop_fail "no screenshot of the main window"

# --- 3. logind is asked to power off, in the due second ---------------------
power_off_time() { awk '$2 == "PowerOff" { print $1; exit }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_off_logged() { [[ -n $(power_off_time) ]]; }
desktop_wait_for $((COUNT_SECONDS + 4)) "logind's PowerOff did not arrive" power_off_logged
logged=$(power_off_time)
# The count keeps the fraction of a second Start had, so the action runs in
# the second that holds Start + COUNT; one more second covers the last tick
# of that second and the D-Bus round trips.
read -r due_first due_last < <(awk -v p="$pressed" -v r="$released" -v n="$COUNT_SECONDS" \
    'BEGIN { printf "%d %d\n", int(p + n), int(r + n) + 1 }')
logged_second=${logged%.*}
delay=$(awk -v l="$logged" -v p="$pressed" 'BEGIN { printf "%.3f", l - p }')
desktop_log "PowerOff logged at $logged, $delay s after Start (due second $due_first..$due_last)"
((logged_second >= due_first && logged_second <= due_last)) ||
    desktop_fail "PowerOff at $logged, outside the due seconds $due_first..$due_last (Start + $COUNT_SECONDS s)"
grep -q ' PowerOff False$' "$DESKTOP_LOGIND_LOG" ||
    desktop_fail "PowerOff was not asked non-interactively: $(grep ' PowerOff' "$DESKTOP_LOGIND_LOG")"

# --- 4. the title bar's close hides the window; program and tray icon stay ----
desktop_close_by_wm "$window" 5 # openbox's close: the window gets the close request
sleep 1.5 # a program that quits on its last window closing would be gone by now
desktop_alive "$DORMIVO_PID" || desktop_fail "the program ended when its window was closed"
[[ -z $(desktop_find_window "$DORMIVO_PID") ]] || desktop_fail "the window is still shown after the close"
icon=$(desktop_tray_icon "$DORMIVO_PID")
[[ -n $icon ]] || desktop_fail "the tray icon left trayer's panel when the window was closed"
desktop_log "window hidden ($(desktop_map_state "$window")), program and tray icon $icon still there"

# Exactly one power request in the whole run: the due second's PowerOff.
requests=$(grep -cE ' (PowerOff|Reboot|Halt|Suspend|Hibernate|HybridSleep|SuspendThenHibernate|LockSession|TerminateSession|KillSession|TerminateUser) ' \
    "$DESKTOP_LOGIND_LOG")
((requests == 1)) || desktop_fail "expected one power request, logind got $requests: $(cat "$DESKTOP_LOGIND_LOG")"

# --- 5. the tray menu on a right click --------------------------------------
read -r _ icon_box <<<"$icon"
desktop_open_tray_menu "$DORMIVO_PID"
menu=$DESKTOP_MENU
sleep 0.3 # let it paint
# The menu together with the tray icon.
crop=$(desktop_crop_around "$icon_box" "$(desktop_geometry "$menu")")
import -window root -crop "$crop" +repage "$shots/dormivo-tray-menu.png" ||
    desktop_fail "no screenshot of the tray menu"
desktop_keys Escape
desktop_wait_for 3 "the tray menu did not close on Escape" \
    desktop_not_viewable "$menu"

# --- 6. SIGTERM ends the program cleanly ------------------------------------
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"

total=$(awk -v a="$test_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
desktop_log "screenshots: $shots/dormivo-main-window.png, $shots/dormivo-tray-menu.png"
echo "PASS: window after $window_seconds s, PowerOff $delay s after Start (count $COUNT_SECONDS s), clean exit on SIGTERM; $total s in all"
