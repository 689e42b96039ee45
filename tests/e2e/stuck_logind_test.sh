#!/usr/bin/env bash
# End to end on Linux: a stuck logind never freezes the program. logind's
# mock sleeps 10 s in one method (the program gives up on a call after 3 s).
# For each of PowerOff and CanPowerOff (a scheduled shut down) and
# LockSession (a scheduled lock), a task 3 s ahead is started; early in the
# due second, while logind still sleeps, the tray menu must open before the
# failure is reported (a program that waited for logind would open it only
# once the call had timed out, after the failure). Then the failure balloon
# says that logind gave no answer, and the request went out once (never,
# when CanPowerOff went unanswered).
#
# Usage: stuck_logind_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly COUNT_SECONDS=3
readonly HANG_SECONDS=10
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5
readonly TITLE='Dormivo - 执行失败：'

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program"

desktop_start --logind
desktop_start_notifications
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
settings=$XDG_CONFIG_HOME/$(basename "$program")/set.ini

calls_of() { awk -v m="$1" '$2 == m' "$DESKTOP_LOGIND_LOG" 2>/dev/null | wc -l; }
failure_line() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" 2>/dev/null | grep -F "\"$TITLE\"" | tail -n 1; }
failures() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" 2>/dev/null | grep -cF "\"$TITLE\""; }

# stuck_case METHOD IN OUT RESULT ACTION_KEY REQUEST: METHOD sleeps; the task
# is a count of COUNT_SECONDS seconds with ACTION_KEY=1 in the settings;
# REQUEST is the call that carries the action out.
stuck_case() {
    local method=$1 in=$2 out=$3 result=$4 key=$5 request=$6 before_failures requests started line
    desktop_log "--- $method stuck"
    desktop_logind_control AddMethod string: "string:$method" "string:$in" "string:$out" \
        "string:import time; time.sleep($HANG_SECONDS)${result:+; ret = $result}" ||
        desktop_fail "the logind mock refused AddMethod $method"
    mkdir -p "$(dirname "$settings")"
    printf '[set]\r\nCount=%s\r\nUnit=2\r\nTiming=0\r\nTimeCount=1\r\nShutDown=%d\r\nLock=%d\r\n' \
        "$COUNT_SECONDS" "$([[ $key == ShutDown ]] && echo 1 || echo 0)" \
        "$([[ $key == Lock ]] && echo 1 || echo 0)" >"$settings"
    desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
    PID=$DESKTOP_PID
    desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
        desktop_has_tray_icon "$PID"
    before_failures=$(failures)
    requests=$(calls_of "$request")
    # Where the tray icon is, found before: the click must come early in the
    # due second, while logind is silent (CanPowerOff was asked 2 s ahead).
    local icon x y w h windows opened failed
    icon=$(desktop_tray_icon "$PID")
    read -r _ x y w h <<<"$icon"
    windows=$(desktop_program_windows "$PID")
    desktop_click "$DESKTOP_WINDOW" 73 393 # "开始(&S)"
    started=$(desktop_now)
    sleep "$(awk -v t="$started" -v now="$EPOCHREALTIME" -v c="$COUNT_SECONDS" \
        'BEGIN { d = t + c + 0.2 - now; printf "%.3f", (d > 0 ? d : 0) }')"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 3
    DESKTOP_MENU=$(desktop_wait_popup "$PID" "$windows") ||
        desktop_fail "$method: no menu opened on a right click on the tray icon"
    opened=$(desktop_now)
    desktop_park_pointer
    desktop_keys Escape
    desktop_wait_for 3 "the tray menu did not close" desktop_not_viewable "$DESKTOP_MENU"

    has_new_failure() { (($(failures) > before_failures)); }
    desktop_wait_for 8 "$method: no failure balloon after logind's silence" has_new_failure
    line=$(failure_line)
    failed=${line%% *}
    desktop_log "$method: the tray menu opened $(awk -v a="$started" -v b="$opened" \
        'BEGIN { printf "%.2f", b - a }') s after Start, the failure came after $(awk \
        -v a="$started" -v b="$failed" 'BEGIN { printf "%.2f", b - a }') s"
    # CanPowerOff, asked 2 s ahead, times out a second into the due second:
    # too close to the click to tell the order apart from here.
    [[ $method == CanPowerOff ]] || awk -v o="$opened" -v f="$failed" 'BEGIN { exit !(o < f) }' ||
        desktop_fail "$method: the tray menu opened only after logind's call had timed out"
    [[ $line == *"logind gave no answer to $method: org.freedesktop.DBus.Error.NoReply"* ]] ||
        desktop_fail "$method: not the failure of an unanswered call: $line"
    # Sent once; never when the question before it went unanswered.
    local expected=0
    [[ $method == "$request" ]] && expected=1
    (($(calls_of "$request") - requests == expected)) ||
        desktop_fail "$method: logind got $(($(calls_of "$request") - requests)) $request calls, not $expected"
    desktop_terminate "$PID" "$EXIT_TIMEOUT"
    # Back to a logind that answers (the call waits for the sleep to end).
    desktop_logind_control AddMethod string: "string:$method" "string:$in" "string:$out" \
        "string:${result:+ret = $result}" ||
        desktop_fail "the logind mock refused to restore $method"
}

stuck_case PowerOff b '' '' ShutDown PowerOff
stuck_case CanPowerOff '' s "'yes'" ShutDown PowerOff
stuck_case LockSession s '' '' Lock LockSession
desktop_log "PASS"
