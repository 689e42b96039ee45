#!/usr/bin/env bash
# End to end on Linux: a count of 0 always acts. "--in 0m --action shutdown"
# is given again and again, as a user types it: the first time it starts the
# program in the tray, later it reaches that program over the session bus.
# Each one must bring exactly one more PowerOff to logind's mock within a few
# seconds, wherever in its second the Start fell (a Start just before a
# second ends used to be taken for a time already past and never acted).
#
# Usage: zero_count_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_RUNS    how many counts of 0 (default 50)
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly RUNS=${DORMIVO_E2E_RUNS:-50}
readonly ACT_TIMEOUT=5 # seconds for each PowerOff to reach logind

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program"
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

power_offs() { grep -c ' PowerOff ' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
# Start fractions of a second, for the log: where in its second each run began.
fractions=()

for ((run = 1; run <= RUNS; run++)); do
    started=$(desktop_now)
    fractions+=("${started#*.}")
    "$program" --in 0m --action shutdown 2>>"$DESKTOP_DIR/verbs.log" ||
        desktop_fail "run $run: the verb failed (exit status $?): $(tail -n 1 "$DESKTOP_DIR/verbs.log")"
    # The first verb found nothing running and started the program in the tray.
    if ((run == 1)); then
        PID=$("$program" --status | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["pid"])') ||
            desktop_fail "run 1: no program answers --status"
        # Ended with the desktop should the run fail.
        DESKTOP_PIDS+=("$PID")
        DESKTOP_NAMES+=(dormivo)
    fi
    reached() { (($(power_offs) >= run)); }
    desktop_wait_for "$ACT_TIMEOUT" "run $run (started at $started): no PowerOff" reached
    desktop_alive "$PID" || desktop_fail "run $run: the program ended"
done
count=$(power_offs)
((count == RUNS)) || desktop_fail "$RUNS counts of 0 brought $count PowerOff calls"
late=0
for fraction in "${fractions[@]}"; do ((10#${fraction:0:3} >= 970)) && ((late++)); done
desktop_log "$RUNS counts of 0: $count PowerOff calls ($late started in the last 30 ms of a second)"
kill -TERM "$PID"
desktop_wait_for 5 "the program ($PID) ending on SIGTERM" eval '! desktop_alive '"$PID"
echo "PASS: $RUNS times --in 0m --action shutdown, $count PowerOff calls"
