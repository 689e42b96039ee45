#!/usr/bin/env bash
# End to end on Linux: --when-ends with the logind mock. The program runs
# on a wall clock ten times as fast (libfaketime), so the minute after the
# process ends takes about six real seconds. On a "sleep 3" process:
# waiting shows in the status, the count starts when it ends (3 s later)
# and logind's PowerOff comes once, not before the process ended. Stop
# after the end prevents it. A PID that does not exist, a name no process
# has and a name two processes have are refused with 4.
#
# Usage: when_ends_test.sh PROGRAM [LOG_FOLDER]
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
unset DORMIVO_DRY_RUN

power_offs() { awk '$2 == "PowerOff"' "$DESKTOP_LOGIND_LOG" 2>/dev/null | wc -l; }
power_offs_reach() { (($(power_offs) >= $1)); }
status_json() { "$program" --status 2>>"$DESKTOP_DIR/verbs.log"; }
field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
ended() { ! kill -0 "$1" 2>/dev/null; }

desktop_launch dormivo "$WINDOW_TIMEOUT" env LD_PRELOAD="$faketime_library" \
    FAKETIME="+0 x10" FAKETIME_DONT_FAKE_MONOTONIC=1 "$program"
DORMIVO_PID=$DESKTOP_PID
desktop_wait_for 10 "the program does not answer --status" eval 'status_json >/dev/null'

# --- refusals ----------------------------------------------------------------
sleep 30 &
twin_a=$!
sleep 30 &
twin_b=$!
for words in "--when-ends 4194999" "--when-ends no-such-program" "--when-ends sleep"; do
    # shellcheck disable=SC2086 # the words split on purpose
    "$program" $words 2>>"$DESKTOP_DIR/verbs.log"
    status=$?
    ((status == 4)) || desktop_fail "$words: exit status $status, not 4"
done
grep -q "$twin_a sleep" "$DESKTOP_DIR/verbs.log" || desktop_fail "two sleeps: no list of them"
kill "$twin_a" "$twin_b" 2>/dev/null
wait "$twin_a" "$twin_b" 2>/dev/null
desktop_log "a PID that does not exist, an unknown name and an ambiguous one: 4"

# --- the action a minute after the end ---------------------------------------
sleep 3 &
watched=$!
"$program" --when-ends "$watched" --action shutdown 2>>"$DESKTOP_DIR/verbs.log" ||
    desktop_fail "--when-ends $watched refused: $(cat "$DESKTOP_DIR/verbs.log")"
[[ $(field "$(status_json)" waiting_for) == "{'pid': $watched, 'name': 'sleep'}" ]] ||
    desktop_fail "the status does not name the process: $(status_json)"
desktop_wait_for 10 "sleep 3 did not end" ended "$watched"
ended_at=$(desktop_now)
(($(power_offs) == 0)) || desktop_fail "PowerOff before the process ended"
counting() { [[ $(field "$(status_json)" mode) == count ]]; }
desktop_wait_for 5 "the count did not start when the process ended" counting
desktop_wait_for 20 "logind's PowerOff did not arrive" power_offs_reach 1
after=$(awk -v a="$ended_at" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
sleep 3
(($(power_offs) == 1)) || desktop_fail "PowerOff arrived $(power_offs) times, not once"
desktop_log "PowerOff once, $after real s (a minute of the program's clock) after the end"

# --- Stop after the end -------------------------------------------------------
sleep 3 &
watched=$!
"$program" --when-ends "$watched" 2>>"$DESKTOP_DIR/verbs.log" || desktop_fail "second wait refused"
desktop_wait_for 10 "sleep 3 did not end" ended "$watched"
sleep 1
"$program" --stop 2>>"$DESKTOP_DIR/verbs.log" || desktop_fail "--stop refused"
sleep 10
(($(power_offs) == 1)) || desktop_fail "the stopped count acted"
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
echo "PASS: --when-ends acted once a minute after sleep ended; Stop prevented it; bad ones gave 4"
