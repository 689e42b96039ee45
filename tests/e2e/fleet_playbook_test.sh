#!/usr/bin/env bash
# The fleet example of docs/fleet.md, run as an administrator runs it:
# ansible-playbook with docs/fleet/dormivo.yml against localhost over a
# local connection, on a private desktop with the logind mock. With nothing
# running, "schedule" starts the program and finishes; run again it reports
# ok and leaves the target where it was; the playbook reads the task back
# and stops it; "stop" with nothing running is ok; an unknown verb and a bus
# that cannot be reached fail the play. The program's own status confirms
# each step and logind is asked for nothing.
#
# Usage: fleet_playbook_test.sh PROGRAM PLAYBOOK
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

program=$(realpath -- "${1:?usage: $0 PROGRAM PLAYBOOK}")
playbook=${2:?usage: $0 PROGRAM PLAYBOOK}
desktop_begin "$program" ansible-playbook
/usr/bin/python3 -c 'import jsonschema' 2>/dev/null || {
    echo "SKIP: python3-jsonschema is missing (bash scripts/install-deps.sh --test)" >&2
    exit 77
}
[[ -f $playbook ]] || desktop_fail "no playbook at $playbook"
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# Ansible's own folders inside the desktop's, no colours in the log.
export ANSIBLE_HOME=$DESKTOP_DIR/ansible ANSIBLE_LOCAL_TEMP=$DESKTOP_DIR/ansible/tmp
export ANSIBLE_REMOTE_TEMP=$DESKTOP_DIR/ansible/remote ANSIBLE_NOCOLOR=1
export ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_LOCALHOST_WARNING=0

# run_play VERB [EXTRA...]: the playbook on localhost, its output in
# play-VERB.log, its exit status returned.
run_play() {
    local verb=$1
    shift
    ansible-playbook -i localhost, -c local -e ansible_python_interpreter=/usr/bin/python3 \
        -e dormivo_hosts=localhost -e "dormivo_command=$program" \
        -e "dormivo_bus=${PLAY_BUS:-$DBUS_SESSION_BUS_ADDRESS}" -e "dormivo_verb=$verb" "$@" \
        "$playbook" >"$DESKTOP_DIR/play-$verb.log" 2>&1
}
# play VERB [EXTRA...]: run_play, which must succeed.
play() {
    run_play "$@" || desktop_fail "the playbook ($1) failed: $(tail -n 20 "$DESKTOP_DIR/play-$1.log")"
}
# changed_count VERB: "changed=N" of the play's recap.
changed_count() { sed -n 's/.*changed=\([0-9]*\).*/\1/p' "$DESKTOP_DIR/play-$1.log" | tail -n 1; }
# status_field FIELD: the field of --status, once the status has been
# checked against the schema.
status_field() {
    "$program" --status | /usr/bin/python3 -c 'import json, sys, jsonschema
status = json.load(sys.stdin)
jsonschema.validate(status, json.load(open(sys.argv[2])))
print(status[sys.argv[1]])' "$1" "$here/../../docs/status.schema.json"
}

# Nothing running: schedule starts the program in the tray and finishes.
play schedule -e dormivo_in=2h -e dormivo_action=restart
PID=$(status_field pid)
DESKTOP_PIDS+=("$PID")
DESKTOP_NAMES+=(dormivo)
[[ $(status_field running) == True && $(status_field action) == restart ]] ||
    desktop_fail "after the schedule play: $("$program" --status)"
seconds=$(status_field seconds_left)
((seconds > 7100 && seconds <= 7200)) || desktop_fail "2 h scheduled, $seconds s left"
(($(changed_count schedule) == 1)) || desktop_fail "the first schedule did not report changed: $(tail -n 5 "$DESKTOP_DIR/play-schedule.log")"
target=$(status_field target)

# The same task again: ok, the target unmoved.
sleep 1.1
play schedule -e dormivo_in=2h -e dormivo_action=restart
(($(changed_count schedule) == 0)) || desktop_fail "the same schedule again reported changed: $(tail -n 5 "$DESKTOP_DIR/play-schedule.log")"
[[ $(status_field target) == "$target" ]] || desktop_fail "the same schedule moved the target from $target to $(status_field target)"

play status
grep -q '"running": true' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play did not show the task: $(cat "$DESKTOP_DIR/play-status.log")"
grep -q '"action": "restart"' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play did not show the action: $(cat "$DESKTOP_DIR/play-status.log")"

play stop
[[ $(status_field running) == False ]] || desktop_fail "after the stop play: $("$program" --status)"
grep -q '"running": false' "$DESKTOP_DIR/play-stop.log" ||
    desktop_fail "the stop play's status did not show the stop: $(cat "$DESKTOP_DIR/play-stop.log")"
(($(changed_count stop) == 1)) || desktop_fail "the stop play did not report changed"
# Nothing to stop: ok.
play stop
(($(changed_count stop) == 0)) || desktop_fail "stop with no task reported changed"

# A time of day with a date, twice, then stopped again.
play schedule -e dormivo_at=23:59 -e dormivo_date=2099-12-31 -e dormivo_action=lock
[[ $(status_field target) == 2099-12-31T23:59:00* ]] || desktop_fail "after --at: $("$program" --status)"
play schedule -e dormivo_at=23:59 -e dormivo_date=2099-12-31 -e dormivo_action=lock
(($(changed_count schedule) == 0)) || desktop_fail "the same --at again reported changed"
play stop

# A misspelt verb fails the play and does nothing.
run_play shedule && desktop_fail "dormivo_verb=shedule succeeded: $(tail -n 20 "$DESKTOP_DIR/play-shedule.log")"

requests=$(grep -cE ' (PowerOff|Reboot|Hibernate|LockSession|TerminateSession) ' "$DESKTOP_LOGIND_LOG")
((requests == 0)) || desktop_fail "logind was asked: $(cat "$DESKTOP_LOGIND_LOG")"
kill -TERM "$PID"
desktop_wait_for 10 "the program did not end on SIGTERM" eval '! desktop_alive '"$PID"

# No program: the status play reports it and does not fail, nor does stop.
play status
grep -q 'Dormivo does not run' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play without a program: $(cat "$DESKTOP_DIR/play-status.log")"
play stop
# A host whose bus cannot be reached fails.
PLAY_BUS=unix:path=$DESKTOP_DIR/no_bus run_play stop &&
    desktop_fail "stop on an unreachable bus succeeded: $(tail -n 20 "$DESKTOP_DIR/play-stop.log")"

echo "PASS: the playbook started the program, scheduled once (the second run ok, the target unmoved), read and stopped the task; stop with nothing is ok; a misspelt verb and an unreachable bus fail"
