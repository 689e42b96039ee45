#!/usr/bin/env bash
# End to end on Linux: SIGTERM ends the program even when its last save
# cannot be written. set.ini is in turn a FIFO, a file over the 4 MB the
# program writes, and a symbolic link to nowhere. Each time the program is
# started, a field is changed with a click (so there is something to save),
# and SIGTERM must end it within 2 s with exit status 0, the failure on
# standard error (no box waits for a click), and set.ini exactly as it was.
#
# Usage: exit_save_failure_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly EXIT_TIMEOUT=2

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program"

desktop_start --without-logind
export DORMIVO_DRY_RUN=1 # nothing here asks for power
settings=$XDG_CONFIG_HOME/$(basename "$program")/set.ini
mkdir -p "$(dirname "$settings")"

# what_is_there: the settings file's kind, size, time and link target.
what_is_there() { stat -c '%F %s %Y %N' "$settings" 2>&1; }

for kind in fifo large dangling; do
    rm -f "$settings"
    case $kind in
    fifo) mkfifo "$settings" ;;
    large) head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' 'x' >"$settings" ;;
    dangling) ln -s "$DESKTOP_DIR/nowhere/set.ini" "$settings" ;;
    esac
    touch -h -d '2009-12-13 21:58:30' "$settings"
    before=$(what_is_there)
    desktop_launch "dormivo-$kind" 20 "$program"
    PID=$DESKTOP_PID
    desktop_click "$DESKTOP_WINDOW" 26 164 # "计时关机"
    sleep 0.3
    desktop_terminate "$PID" "$EXIT_TIMEOUT"
    log=$DESKTOP_DIR/dormivo-$kind.log
    grep -q "Unable to write to $settings" "$log" ||
        desktop_fail "$kind: no failure on standard error: $(tr '\n' ' ' <"$log")"
    after=$(what_is_there)
    [[ $after == "$before" ]] || desktop_fail "$kind: set.ini was touched: $before -> $after"
    desktop_log "$kind: ended within $EXIT_TIMEOUT s of SIGTERM, failure printed, set.ini untouched"
done
desktop_log "PASS"
