#!/usr/bin/env bash
# End to end on Linux: the settings survive the end of the session. When a
# session ends, every process gets SIGTERM at once, the X server included,
# and the program may lose its display before it has seen its own signal.
# Each round starts an X server and the program with a settings file that
# holds only "Hour=7", switches to "计时关机" with a click, then ends:
#  - together: SIGTERM to the X server and the program at the same moment;
#  - display first: SIGTERM to the X server, the program a moment later.
# Every round must leave a whole file with Hour=7 kept, the click's
# TimeCount=1 and every other key.
#
# Usage: session_end_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_ROUNDS  rounds of each kind (default 20)
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly ROUNDS=${DORMIVO_E2E_ROUNDS:-20}
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program"

desktop_prepare
desktop_start_buses
export DORMIVO_DRY_RUN=1 # nothing here asks for power
settings=$XDG_CONFIG_HOME/$(basename "$program")/set.ini

# start_round: a fresh X server and the program on it, the mode switched by
# a click; sets XVFB and PID.
start_round() {
    rm -f "$DESKTOP_DIR/display"
    mkdir -p "$(dirname "$settings")"
    printf '[set]\r\nHour=7\r\n' >"$settings"
    # shellcheck disable=SC2016 # expanded by the inner shell
    desktop_spawn xvfb bash -c 'exec Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset \
        3>"$2"' xvfb "$DESKTOP_SCREEN" "$DESKTOP_DIR/display"
    XVFB=$DESKTOP_PID
    desktop_wait_for 10 "Xvfb did not report its display" test -s "$DESKTOP_DIR/display"
    DISPLAY=:$(<"$DESKTOP_DIR/display")
    export DISPLAY
    desktop_wait_for 10 "Xvfb did not accept clients on $DISPLAY" desktop_display_ready
    desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
    PID=$DESKTOP_PID
    desktop_click "$DESKTOP_WINDOW" 26 164 # "计时关机"
    sleep 0.2
}

# wait_gone PID: the process ended within EXIT_TIMEOUT seconds.
wait_gone() {
    local i
    for ((i = 0; i < EXIT_TIMEOUT * 50; i++)); do
        desktop_alive "$1" || return 0
        sleep 0.02
    done
    return 1
}

saved_whole() {
    local text
    text=$(tr -d '\r' <"$settings" 2>/dev/null) || return 1
    [[ $text == *$'\nHour=7\n'* && $text == *$'\nTimeCount=1\n'* && $text == *$'\nTiming=0\n'* &&
        $text == *$'\nShowHint='* ]]
}

for kind in together display-first; do
    saved=0
    for ((round = 1; round <= ROUNDS; round++)); do
        start_round
        if [[ $kind == together ]]; then
            kill -TERM "$XVFB" "$PID"
        else
            kill -TERM "$XVFB"
            sleep 0.05
            kill -TERM "$PID" 2>/dev/null
        fi
        wait_gone "$PID" || desktop_fail "$kind, round $round: the program still runs"
        wait_gone "$XVFB" || kill -KILL "$XVFB"
        if saved_whole; then
            ((saved++))
        else
            wait "$PID"
            desktop_log "$kind, round $round: not saved (exit status $?): $(tr '\r\n' '  ' <"$settings")"
        fi
    done
    desktop_log "$kind: $saved of $ROUNDS rounds saved the settings"
    ((saved == ROUNDS)) || desktop_fail "$kind: only $saved of $ROUNDS rounds saved the settings"
done
desktop_log "PASS"
