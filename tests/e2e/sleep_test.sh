#!/usr/bin/env bash
# End to end on Linux: sleep on a private desktop with logind's mock.
#  1. The radio "睡眠", clicked, and a 5 s count: logind gets CanSuspend and
#     one non-interactive Suspend. The machine then "sleeps" (the program is
#     stopped, its clock, under libfaketime, moves 2 h on) and "wakes": no
#     second Suspend, no task running, the action still sleep.
#  2. The tray menu's twin "选项" > "关机类型" > "睡眠" selects sleep again.
#  3. The tray's one-key "睡眠": its question, Yes, one interactive Suspend.
#  4. logind answering "na" to CanSuspend: the one-key sleep shows the error
#     box and logind gets no Suspend.
#
# Usage: sleep_test.sh PROGRAM [SCREENSHOT_FOLDER]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5
readonly COUNT_SECONDS=5
readonly UNIT_SECONDS=2 # index of "秒" in the unit list
# Client points: the radios "关机" and "睡眠" (left column, first and
# fourth row of the action panel) and the button "开始(&S)".
readonly SHUTDOWN_RADIO=(54 256) SLEEP_RADIO=(54 346) START_BUTTON=(73 393)

program=$(realpath -- "${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}")
desktop_begin "$program" faketime
shots=$(desktop_shots_folder "${2:-}") || exit 1
faketime_library=$(desktop_faketime_library) || exit 1

desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# logged METHOD: the calls of METHOD logind's mock logged.
logged() { grep -c " $1\( \|\$\)" "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
suspended() { (($(logged Suspend) >= $1)); }
# status FIELD: a field of the running program's --status.
status() {
    "$program" --status 2>>"$DESKTOP_DIR/verbs.log" |
        python3 -c "import json, sys; print(json.dumps(json.load(sys.stdin)['$1']))"
}
action_is() { [[ $(status action) == "\"$1\"" ]]; }

# The program's clock reads what this file says, read again at every look.
clock_file=$DESKTOP_DIR/faketime
printf '+0\n' >"$clock_file"
desktop_launch dormivo "$WINDOW_TIMEOUT" env LD_PRELOAD="$faketime_library" \
    FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$program"
PID=$DESKTOP_PID
WINDOW=$DESKTOP_WINDOW
desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" desktop_has_tray_icon "$PID"

# --- 1. the radio and a scheduled sleep, then a resume 2 h later -------------
desktop_click "$WINDOW" "${SLEEP_RADIO[@]}"
desktop_wait_for 3 "the radio did not select sleep" action_is sleep
desktop_set_count_task "$PID" "$WINDOW" "$COUNT_SECONDS" "$UNIT_SECONDS"
desktop_click "$WINDOW" "${START_BUTTON[@]}"
desktop_wait_for $((COUNT_SECONDS + 5)) "no Suspend from the scheduled sleep" suspended 1
grep -q ' Suspend False$' "$DESKTOP_LOGIND_LOG" ||
    desktop_fail "the scheduled Suspend was not asked non-interactively: $(grep ' Suspend' "$DESKTOP_LOGIND_LOG")"
(($(logged CanSuspend) == 1)) || desktop_fail "CanSuspend asked $(logged CanSuspend) times, not once"
kill -STOP "$PID"
printf '+2h\n' >"$clock_file"
sleep 2
kill -CONT "$PID"
desktop_log "the program slept 2 s while its clock moved 2 h on"
sleep 5
(($(logged Suspend) == 1)) || desktop_fail "logind got $(logged Suspend) Suspend calls after the resume, not one"
[[ $(status running) == false ]] || desktop_fail "a task still runs after the resume"
import -window "$WINDOW" "$shots/dormivo-after-sleep.png" 2>/dev/null ||
    desktop_log "no screenshot of the window after the resume"

# --- 2. the tray menu's twin --------------------------------------------------
desktop_click "$WINDOW" "${SHUTDOWN_RADIO[@]}"
desktop_wait_for 3 "the radio did not select shut down" action_is shutdown
desktop_open_tray_menu "$PID"
# "打开", "开始", "停止", "选项" (separators skipped); Right opens "关机模式",
# Down reaches "关机类型", Right opens it on "关机"; six more reach "睡眠".
desktop_keys Down Down Down Down
before=$(desktop_program_windows "$PID")
desktop_keys Right
desktop_wait_popup "$PID" "$before" >/dev/null || desktop_fail "the submenu \"选项\" did not open"
desktop_keys Down
before=$(desktop_program_windows "$PID")
desktop_keys Right
desktop_wait_popup "$PID" "$before" >/dev/null || desktop_fail "the submenu \"关机类型\" did not open"
desktop_keys Down Down Down Down Down Down Return
desktop_wait_for 3 "the tray menu's \"睡眠\" did not select sleep" \
    action_is sleep

# --- 3. the one-key command, Yes ---------------------------------------------
question_box() { xdotool search --all --onlyvisible --pid "$PID" --name "^$1\$" 2>/dev/null | head -n 1; }
box_open() { [[ -n $(question_box "$1") ]]; }
# one_key_sleep BOX_TITLE: tray menu > "一键关机" > "睡眠"; waits for the box.
one_key_sleep() {
    local before
    desktop_open_tray_menu "$PID"
    # "打开", "开始", "停止", "选项", "一键关机"; Right opens it on "关机".
    desktop_keys Down Down Down Down Down
    before=$(desktop_program_windows "$PID")
    desktop_keys Right
    desktop_wait_popup "$PID" "$before" >/dev/null || desktop_fail "the submenu \"一键关机\" did not open"
    desktop_keys Down Down Down Down Down Down Return
    desktop_wait_for 5 "no box \"$1\" after the one-key \"睡眠\"" box_open "$1"
    BOX=$(question_box "$1")
    xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
}
one_key_sleep 确认
desktop_keys Return # Yes, the default button
desktop_wait_for 5 "no Suspend after Yes" suspended 2
grep -q ' Suspend True$' "$DESKTOP_LOGIND_LOG" ||
    desktop_fail "the one-key Suspend did not let logind ask: $(grep ' Suspend' "$DESKTOP_LOGIND_LOG")"

# --- 4. "na": refused, and said so ---------------------------------------------
desktop_logind_control AddMethod string: string:CanSuspend string: string:s "string:ret = 'na'" ||
    desktop_fail "the logind mock refused AddMethod CanSuspend"
one_key_sleep 确认
desktop_keys Return
desktop_wait_for 5 "no error box after the refused sleep" box_open Dormivo2009
import -window "$(question_box Dormivo2009)" "$shots/dormivo-sleep-refused.png" 2>/dev/null ||
    desktop_log "no screenshot of the error box"
desktop_keys Return
(($(logged Suspend) == 2)) || desktop_fail "logind got a Suspend after answering \"na\""
desktop_alive "$PID" || desktop_fail "the program ended after the refused sleep"
desktop_terminate "$PID" "$EXIT_TIMEOUT"

echo "PASS: the sleep radio, its tray twin and the one-key command reach logind's Suspend" \
    "once each; a task that slept does not run again 2 h later; \"na\" shows the refusal"
