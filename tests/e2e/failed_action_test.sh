#!/usr/bin/env bash
# End to end on Linux: a scheduled shut down that logind refuses is not
# silent. logind's mock answers PowerOff with AccessDenied; the program
# shows the error balloon "Dormivo - 执行失败：" with "关机：" and logind's
# answer, and goes on running.
#  1. Without a notification service: Qt's own balloon, screenshot.
#  2. With the notification mock: the balloon reaches the desktop's
#     notification service with its title and text.
#  3. A scheduled monitor off on Xvfb (no DPMS, no desktop interface for
#     it): refused, with the same balloon.
#
# Usage: failed_action_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else .)
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly COUNT_SECONDS=3 # the task: "计时关机", this many "秒"
readonly UNIT_SECONDS=2  # index of "秒" in the unit list
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5
readonly TITLE='Dormivo - 执行失败：'
readonly TEXT='关机：logind did not carry out PowerOff: org.freedesktop.DBus.Error.AccessDenied: Access denied'

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program"
shots=$(desktop_shots_folder "${2:-}") || exit 1

desktop_start --logind
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"
desktop_logind_control AddMethod string: string:PowerOff string:b string: \
    "string:raise dbus.exceptions.DBusException('Access denied', name='org.freedesktop.DBus.Error.AccessDenied')" ||
    desktop_fail "the logind mock refused AddMethod PowerOff"
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# The PowerOff calls logind got (the mock also logs what each one raised).
power_off_count() { awk '$2 == "PowerOff" && $3 != "raised:"' "$DESKTOP_LOGIND_LOG" 2>/dev/null | wc -l; }

# start_refused_shutdown: the program up with its tray icon and a shut down
# COUNT_SECONDS ahead started; sets PID, WINDOW and STARTED.
start_refused_shutdown() {
    desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
    PID=$DESKTOP_PID
    WINDOW=$DESKTOP_WINDOW
    desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
        desktop_has_tray_icon "$PID"
    desktop_set_count_task "$PID" "$WINDOW" "$COUNT_SECONDS" "$UNIT_SECONDS"
    desktop_click "$WINDOW" 73 393 # "开始(&S)"; "关机" is selected at first start
    STARTED=$(desktop_now)
}

# --- 1. Qt's own balloon -------------------------------------------------------
start_refused_shutdown
# The start balloon lasts a second; the failure comes in the due second.
sleep "$(awk -v t="$STARTED" -v now="$EPOCHREALTIME" 'BEGIN { d = t + 1.8 - now; printf "%.3f", (d > 0 ? d : 0) }')"
before=$(desktop_program_windows "$PID")
balloon=$(desktop_wait_popup "$PID" "$before") || desktop_fail "no balloon after the refused shut down"
came=$(desktop_now)
(($(power_off_count) == 1)) || desktop_fail "logind got $(power_off_count) PowerOff calls, not one"
grep -q ' PowerOff False$' "$DESKTOP_LOGIND_LOG" ||
    desktop_fail "the scheduled PowerOff was not asked non-interactively: $(grep ' PowerOff' "$DESKTOP_LOGIND_LOG")"
desktop_log "a balloon $(awk -v c="$came" -v t="$STARTED" 'BEGIN { printf "%.2f", c - t }') s after Start"
sleep 0.5 # let it paint
read -r _ icon_box <<<"$(desktop_tray_icon "$PID")"
crop=$(desktop_crop_around "$icon_box" "$(desktop_geometry "$balloon")")
import -window root -crop "$crop" +repage "$shots/dormivo-failure-balloon.png" ||
    desktop_fail "no screenshot of the failure balloon"
sleep 3
[[ $(desktop_map_state "$balloon") == IsViewable ]] ||
    desktop_fail "the failure balloon was gone within 3 s"
desktop_alive "$PID" || desktop_fail "the program ended after the refused shut down"
desktop_terminate "$PID" "$EXIT_TIMEOUT"

# --- 2. through the desktop's notification service ------------------------------
desktop_start_notifications
start_refused_shutdown
failure_line() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" 2>/dev/null | grep -F "\"$TITLE\"" | tail -n 1; }
has_failure() { [[ -n $(failure_line) ]]; }
desktop_wait_for $((COUNT_SECONDS + 4)) "no failure balloon at the notification service" has_failure
line=$(failure_line)
desktop_log "notification: $line"
[[ $line == *"\"$TEXT\""* ]] || desktop_fail "not the failure text \"$TEXT\": $line"
[[ $line == *"\"dialog-error\""* ]] || desktop_fail "not the error icon: $line"
(($(power_off_count) == 2)) || desktop_fail "logind got $(power_off_count) PowerOff calls in all, not two"
desktop_alive "$PID" || desktop_fail "the program ended after the refused shut down"
desktop_terminate "$PID" "$EXIT_TIMEOUT"

# --- 3. a monitor off that nothing here can do -----------------------------------
# Xvfb has no DPMS and no desktop offers a monitor call: the scheduled
# monitor off is refused, and says so like any other refused action.
readonly MONITOR_TEXT='关闭显示器：The monitor cannot be turned off here'
printf '[set]\r\nCount=%s\r\nUnit=%s\r\nTiming=0\r\nTimeCount=1\r\nShutDown=0\r\nCloseMonitor=1\r\n' \
    "$COUNT_SECONDS" "$UNIT_SECONDS" >"$XDG_CONFIG_HOME/$(basename "$program")/set.ini"
desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
PID=$DESKTOP_PID
desktop_click "$DESKTOP_WINDOW" 73 393 # "开始(&S)"
has_monitor_failure() { [[ $(failure_line) == *"\"$MONITOR_TEXT"* ]]; }
desktop_wait_for $((COUNT_SECONDS + 4)) "no failure balloon for the monitor off" has_monitor_failure
desktop_log "notification: $(failure_line)"
desktop_alive "$PID" || desktop_fail "the program ended after the refused monitor off"
desktop_terminate "$PID" "$EXIT_TIMEOUT"

echo "PASS: a refused scheduled shut down shows \"$TITLE\" \"$TEXT\" in Qt's balloon" \
    "($shots/dormivo-failure-balloon.png) and at the notification service; so does a" \
    "monitor off on a display without DPMS"
