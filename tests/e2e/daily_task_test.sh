#!/usr/bin/env bash
# End to end on Linux: a daily task under libfaketime, with the logind mock.
# The program is started at 22:29:50 on Monday 2026-12-14 (UTC) and given
# "--at 22:30 --daily --days mon-fri --action shutdown": logind's PowerOff
# comes once, at 22:30. Ended with SIGTERM (as the shutdown would end it)
# and started again at 22:29:50 on Tuesday and on Wednesday, it takes the
# task up from set.ini by itself and acts again each night. Started on
# Saturday at 22:29:50 it does not act (the weekend is skipped) and waits
# for Monday; started on Thursday at 22:45 it does not act late for 22:30
# and waits for Friday.
#
# Usage: daily_task_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5

program=$(realpath -- "${1:?usage: $0 PROGRAM [LOG_FOLDER]}")
desktop_begin "$program" faketime
faketime_library=$(desktop_faketime_library) || exit 1
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

power_offs() { awk '$2 == "PowerOff"' "$DESKTOP_LOGIND_LOG" 2>/dev/null | wc -l; }
power_offs_reach() { (($(power_offs) >= $1)); }
# status_field FIELD: a field of --status as Python prints it.
status_field() {
    local json
    json=$("$program" --status 2>>"$DESKTOP_DIR/verbs.log") || return 1
    /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$json" "$1"
}
answers() { status_field running >/dev/null; }
# launch_at "YYYY-MM-DD HH:MM:SS": the program on a running clock that
# reads that time (UTC) when it starts.
launch_at() {
    local target offset
    target=$(date -u -d "$1" +%s)
    offset=$((target - $(date +%s)))
    desktop_launch dormivo "$WINDOW_TIMEOUT" env TZ=UTC LD_PRELOAD="$faketime_library" \
        FAKETIME="$(printf '%+d' "$offset")" FAKETIME_DONT_FAKE_MONOTONIC=1 "$program"
    DORMIVO_PID=$DESKTOP_PID
    desktop_wait_for 10 "the program does not answer --status" answers
}
# acts_once N WHAT: the Nth PowerOff arrives within 20 s, and no other 3 s later.
acts_once() {
    desktop_wait_for 20 "$2: logind's PowerOff did not arrive" power_offs_reach "$1"
    sleep 3
    (($(power_offs) == $1)) || desktop_fail "$2: PowerOff arrived $(power_offs) times, not $1"
    desktop_log "$2: PowerOff once"
}
# expect_target TARGET WHAT
expect_target() {
    local target
    target=$(status_field target)
    [[ $target == "$1" ]] || desktop_fail "$2: the next target is $target, not $1"
}

# --- Monday: started by the verb ---------------------------------------------
launch_at '2026-12-14 22:29:50'
"$program" --at 22:30 --daily --days mon-fri --action shutdown 2>>"$DESKTOP_DIR/verbs.log" ||
    desktop_fail "the daily verb was refused: $(cat "$DESKTOP_DIR/verbs.log")"
[[ $(status_field daily) == "{'time': '22:30', 'days': ['mon', 'tue', 'wed', 'thu', 'fri']}" ]] ||
    desktop_fail "--status does not show the daily task: $(status_field daily)"
acts_once 1 "Monday 22:30"
expect_target '2026-12-15T22:30:00+00:00' "after Monday's"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
grep -q '^DailyTask=22:30 mon-fri' "$XDG_CONFIG_HOME/dormivo/set.ini" ||
    desktop_fail "set.ini does not keep the daily task: $(cat "$XDG_CONFIG_HOME/dormivo/set.ini")"

# --- Tuesday and Wednesday: taken up from set.ini ----------------------------
launch_at '2026-12-15 22:29:50'
acts_once 2 "Tuesday 22:30, after a restart"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
launch_at '2026-12-16 22:29:50'
acts_once 3 "Wednesday 22:30, after a restart"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"

# --- Saturday: the weekend is skipped ----------------------------------------
launch_at '2026-12-19 22:29:50'
sleep 15
(($(power_offs) == 3)) || desktop_fail "the task acted on a Saturday"
expect_target '2026-12-21T22:30:00+00:00' "on Saturday"
desktop_log "Saturday 22:30: nothing, the next is Monday's"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"

# --- Thursday 22:45: never late ----------------------------------------------
launch_at '2026-12-17 22:45:00'
sleep 3
(($(power_offs) == 3)) || desktop_fail "started at 22:45 the task acted for 22:30"
expect_target '2026-12-18T22:30:00+00:00' "started at 22:45"
desktop_log "started at 22:45: nothing late, the next is Friday's"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
echo "PASS: a daily task on three nights, restored from set.ini, the weekend skipped, never late"
