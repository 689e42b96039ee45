#!/usr/bin/env bash
# The fleet example of docs/fleet.md, run as an administrator runs it:
# ansible-playbook with docs/fleet/dormivo.yml against localhost over a
# local connection, the program running on a private desktop with the
# logind mock. The playbook schedules a shut down, reads it back, and stops
# it; the program's own status confirms each step and logind is asked for
# nothing.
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
[[ -f $playbook ]] || desktop_fail "no playbook at $playbook"
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

desktop_launch dormivo 20 "$program"
PID=$DESKTOP_PID
desktop_wait_for 10 "the program did not own io.dormivo.Dormivo" \
    desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" io.dormivo.Dormivo

# Ansible's own folders inside the desktop's, no colours in the log.
export ANSIBLE_HOME=$DESKTOP_DIR/ansible ANSIBLE_LOCAL_TEMP=$DESKTOP_DIR/ansible/tmp
export ANSIBLE_REMOTE_TEMP=$DESKTOP_DIR/ansible/remote ANSIBLE_NOCOLOR=1
export ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_LOCALHOST_WARNING=0

# play VERB [EXTRA...]: the playbook on localhost, its output in play-VERB.log.
play() {
    local verb=$1
    shift
    ansible-playbook -i localhost, -c local -e ansible_python_interpreter=/usr/bin/python3 \
        -e dormivo_hosts=localhost -e "dormivo_command=$program" \
        -e "dormivo_bus=$DBUS_SESSION_BUS_ADDRESS" -e "dormivo_verb=$verb" "$@" "$playbook" \
        >"$DESKTOP_DIR/play-$verb.log" 2>&1 ||
        desktop_fail "the playbook ($verb) failed: $(tail -n 20 "$DESKTOP_DIR/play-$verb.log")"
}
status_field() {
    "$program" --status | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"
}

play schedule -e dormivo_in=2h -e dormivo_action=restart
[[ $(status_field running) == True && $(status_field action) == restart ]] ||
    desktop_fail "after the schedule play: $("$program" --status)"
seconds=$(status_field seconds_left)
((seconds > 7100 && seconds <= 7200)) || desktop_fail "2 h scheduled, $seconds s left"

play status
grep -q '"running": true' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play did not show the task: $(cat "$DESKTOP_DIR/play-status.log")"
grep -q '"action": "restart"' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play did not show the action: $(cat "$DESKTOP_DIR/play-status.log")"

play stop
[[ $(status_field running) == False ]] || desktop_fail "after the stop play: $("$program" --status)"
grep -q '"running": false' "$DESKTOP_DIR/play-stop.log" ||
    desktop_fail "the stop play's status did not show the stop: $(cat "$DESKTOP_DIR/play-stop.log")"

# A time of day with a date, then stopped again.
play schedule -e dormivo_at=23:59 -e dormivo_date=2099-12-31 -e dormivo_action=lock
[[ $(status_field target) == 2099-12-31T23:59:00* ]] || desktop_fail "after --at: $("$program" --status)"
play stop

requests=$(grep -cE ' (PowerOff|Reboot|Hibernate|LockSession|TerminateSession) ' "$DESKTOP_LOGIND_LOG")
((requests == 0)) || desktop_fail "logind was asked: $(cat "$DESKTOP_LOGIND_LOG")"
desktop_terminate "$PID" 5

# No program: the status play reports it and does not fail.
play status
grep -q 'Dormivo does not run' "$DESKTOP_DIR/play-status.log" ||
    desktop_fail "the status play without a program: $(cat "$DESKTOP_DIR/play-status.log")"

echo "PASS: the playbook scheduled (count and time of day), read and stopped the task"
