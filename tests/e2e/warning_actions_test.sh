#!/usr/bin/env bash
# End to end on Linux: a warning you can act on.
#  1. A notification service that shows buttons ("actions" among its
#     capabilities): the warning a minute ahead carries "打开" and
#     "推迟 10 分钟"; invoking "打开" shows the window closed to the tray;
#     invoking the snooze shows the start balloon again and moves the
#     target 10 minutes, so the old second passes without the shut down.
#     (The warning again before the new target is the unit tests'.)
#  2. Started with "-s" (autorun) and the task started over D-Bus: the
#     window was never shown, and the first showing after "-s" is
#     minimized; "打开" in the warning shows it viewable, normal and active
#     all the same.
#  3. A service without buttons: the warning carries only the click on
#     itself, as before.
# Usage: warning_actions_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly COUNT_SECONDS=63 # warned 3 s after Start
readonly WARNING='Dormivo - 即将执行：'
readonly START='Dormivo - 任务开始：'

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program" gdbus

desktop_start --without-logind
export DORMIVO_DRY_RUN=1 # the shut down is only written down, in dormivo.log
settings=$XDG_CONFIG_HOME/$(basename "$program")/set.ini

notifications() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" 2>/dev/null | grep -cF "\"$1\""; }
last_notification() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" | grep -F "\"$1\"" | tail -n 1; }
# invoke ID ACTION: the service reports a click on that action.
invoke() {
    gdbus call --session --dest org.freedesktop.Notifications \
        --object-path /org/freedesktop/Notifications \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.Notifications \
        ActionInvoked us "[<uint32 $1>, <'$2'>]" >/dev/null ||
        desktop_fail "the notification mock did not emit ActionInvoked $2"
}

# start_warned_task: the program with a count of COUNT_SECONDS s started,
# the window closed to the tray, the warning come; sets PID, STARTED, LINE.
start_warned_task() {
    mkdir -p "$(dirname "$settings")"
    printf '[set]\r\nCount=%s\r\nUnit=2\r\nTiming=0\r\nTimeCount=1\r\nShutDown=1\r\n' \
        "$COUNT_SECONDS" >"$settings"
    desktop_launch dormivo 20 "$program"
    PID=$DESKTOP_PID
    desktop_click "$DESKTOP_WINDOW" 73 393 # "开始(&S)"
    STARTED=$(desktop_now)
    desktop_close_by_wm "$DESKTOP_WINDOW" # to the tray
    warned() { (($(notifications "$WARNING") > 0)); }
    desktop_wait_for 10 "no warning balloon" warned
    LINE=$(last_notification "$WARNING")
    desktop_log "warning: $LINE"
}

# --- 1. a service with buttons -----------------------------------------------------
desktop_start_notifications "body actions"
start_warned_task
[[ $LINE == *'["default", "", "button-0", "打开", "button-1", "推迟 10 分钟"]'* ]] ||
    desktop_fail "the warning does not offer \"打开\" and \"推迟 10 分钟\": $LINE"
id=$(awk '{ print $4 }' <<<"$LINE")
((id > 0)) || id=1
window_shown() { [[ -n $(desktop_find_window "$PID") ]]; }
window_shown && desktop_fail "the window is shown before \"打开\""
invoke "$id" button-0
desktop_wait_for 5 "\"打开\" did not show the window" window_shown
starts=$(notifications "$START")
invoke "$id" button-1
started_again() { (($(notifications "$START") > starts)); }
desktop_wait_for 5 "no start balloon after \"推迟 10 分钟\"" started_again
# Past the old target second: nothing done.
sleep "$(awk -v t="$STARTED" -v c="$COUNT_SECONDS" -v now="$EPOCHREALTIME" \
    'BEGIN { d = t + c + 3 - now; printf "%.3f", (d > 0 ? d : 0) }')"
grep -q 'dry run: power off' "$DESKTOP_DIR/dormivo.log" &&
    desktop_fail "the shut down came at the old target after the snooze"
desktop_alive "$PID" || desktop_fail "the program ended"
desktop_terminate "$PID" 5
grep -q '^Count=63' <(tr -d '\r' <"$settings") || desktop_fail "the settings lost the count"
desktop_log "buttons: \"打开\" showed the window, the snooze moved the target past its old second"

# --- 2. started with -s, "打开" shows the window normal and active -----------------
reachable() { desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" io.dormivo.Dormivo; }
released() { ! reachable; }
# The bus lets the name of the program ended above go a little after it ended.
desktop_wait_for 10 "the ended program's bus name was not released" released
desktop_spawn dormivo-s "$program" -s
PID=$DESKTOP_PID
desktop_wait_for 20 "the program started with -s did not take its bus name" reachable
warnings=$(notifications "$WARNING")
gdbus call --session --dest io.dormivo.Dormivo --object-path /io/dormivo/Dormivo \
    --method io.dormivo.Dormivo1.StartCount "${COUNT_SECONDS}s" shutdown >/dev/null ||
    desktop_fail "StartCount over D-Bus failed"
warned_again() { (($(notifications "$WARNING") > warnings)); }
desktop_wait_for 10 "no warning balloon for the program started with -s" warned_again
window_shown && desktop_fail "the window started with -s is shown before \"打开\""
id=$(awk '{ print $4 }' <<<"$(last_notification "$WARNING")")
((id > 0)) || id=1
invoke "$id" button-0
desktop_wait_for 5 "\"打开\" did not make the window started with -s viewable" window_shown
window=$(desktop_find_window "$PID")
normal() { [[ $(xprop -id "$window" WM_STATE 2>/dev/null) == *'window state: Normal'* ]]; }
desktop_wait_for 5 "the window is not in the normal state: $(xprop -id "$window" WM_STATE)" normal
active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$((window))" ]]; }
desktop_wait_for 5 "the window shown by \"打开\" is not the active one" active
desktop_log "-s: \"打开\" showed the window viewable, normal and active"
gdbus call --session --dest io.dormivo.Dormivo --object-path /io/dormivo/Dormivo \
    --method io.dormivo.Dormivo1.Stop >/dev/null || desktop_fail "Stop over D-Bus failed"
desktop_terminate "$PID" 5

# --- 3. a service without buttons ------------------------------------------------
kill "$DESKTOP_NOTIFY_PID"
gone() { ! desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.Notifications; }
desktop_wait_for 5 "the notification mock did not end" gone
rm -f "$DESKTOP_NOTIFY_LOG"
desktop_start_notifications
start_warned_task
[[ $LINE == *'["default", ""]'* ]] || desktop_fail "buttons offered to a service without them: $LINE"
desktop_terminate "$PID" 5

echo "PASS: the warning offers \"打开\" and \"推迟 10 分钟\" where buttons show, both work; only the click elsewhere"
