#!/usr/bin/env bash
# End to end on Linux: the program driven from outside, by its command-line
# verbs and its interface on the session bus, on a private desktop with the
# logind mock. With no program running, --status answers 3 at once and a
# bad duration 2. With the program running, "--in 5s --action shutdown"
# answers 0, --status prints JSON with the task and its target, and logind
# is asked to power off once, in that second; a task stopped with --stop
# never acts. gdbus introspects the interface and calls each method; the
# Changed signal comes with each start and stop. Last, "--in" with no
# program running starts one in the tray that holds the task.
#
# Usage: control_verbs_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly NAME=io.dormivo.Dormivo
readonly OBJECT=/io/dormivo/Dormivo
readonly IFACE=io.dormivo.Dormivo1

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program" gdbus
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# verb ARGS...: runs the program with ARGS; its standard output in out and
# its exit status in status (standard error goes to verbs.log).
verb() {
    out=$("$program" "$@" 2>>"$DESKTOP_DIR/verbs.log")
    status=$?
}
# json_field JSON FIELD: prints the field as Python prints it (true, None, ...).
json_field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
power_requests() {
    grep -cE ' (PowerOff|Reboot|Hibernate|LockSession|TerminateSession) ' "$DESKTOP_LOGIND_LOG"
}
bus_call() { gdbus call --session --dest "$NAME" --object-path "$OBJECT" --method "$IFACE.$1" "${@:2}" 2>&1; }

# --- 1. no program running --------------------------------------------------
before=$(desktop_now)
verb --status
took=$(awk -v a="$before" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
((status == 3)) || desktop_fail "--status without a program: exit status $status, not 3"
awk -v t="$took" 'BEGIN { exit !(t < 1) }' || desktop_fail "--status without a program took $took s"
verb --stop
((status == 3)) || desktop_fail "--stop without a program: exit status $status, not 3"
verb --in 5x --action shutdown
((status == 2)) || desktop_fail "a bad duration: exit status $status, not 2"
grep -q "'5x'" "$DESKTOP_DIR/verbs.log" || desktop_fail "the usage message does not name '5x': $(cat "$DESKTOP_DIR/verbs.log")"
verb --at 25:00
((status == 4)) || desktop_fail "--at 25:00: exit status $status, not 4"
desktop_log "no program: --status 3 in $took s, a bad duration 2, 25:00 refused (4)"

# --- 2. the program, and its interface --------------------------------------
desktop_launch dormivo 20 "$program"
PID=$DESKTOP_PID
desktop_wait_for 10 "the program did not own $NAME" desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME"
introspection=$(gdbus introspect --session --dest "$NAME" --object-path "$OBJECT") ||
    desktop_fail "gdbus introspect failed"
for part in "interface $IFACE" "StartCount(in  s duration," "StartTiming(in  s time," "Stop();" \
    "Status(out s status);" "signals:" "Changed(s status);"; do
    [[ $introspection == *"$part"* ]] || desktop_fail "the introspection lacks \"$part\": $introspection"
done
desktop_spawn monitor gdbus monitor --session --dest "$NAME" --object-path "$OBJECT"
MONITOR_LOG=$DESKTOP_DIR/monitor.log
sleep 0.5 # the monitor's match rule in place
changed_count() { grep -c "$IFACE.Changed" "$MONITOR_LOG"; }

# --- 3. a shut down in 5 s from the command line ----------------------------
pressed=$(desktop_now)
verb --in 5s --action shutdown
released=$(desktop_now)
((status == 0)) || desktop_fail "--in 5s --action shutdown: exit status $status: $(cat "$DESKTOP_DIR/verbs.log")"
verb --status
json=$out
((status == 0)) || desktop_fail "--status: exit status $status"
desktop_log "status: $json"
[[ $(json_field "$json" running) == True ]] || desktop_fail "not running: $json"
[[ $(json_field "$json" mode) == count ]] || desktop_fail "mode: $json"
[[ $(json_field "$json" action) == shutdown ]] || desktop_fail "action: $json"
[[ $(json_field "$json" pid) == "$PID" ]] || desktop_fail "pid, not $PID: $json"
target=$(json_field "$json" target)
target_epoch=$(date -d "$target" +%s) || desktop_fail "target is no ISO 8601 time: $target"
read -r due_first due_last < <(awk -v p="$pressed" -v r="$released" \
    'BEGIN { printf "%d %d\n", int(p + 5), int(r + 5) }')
((target_epoch >= due_first && target_epoch <= due_last)) ||
    desktop_fail "target $target ($target_epoch) is not Start + 5 s ($due_first..$due_last)"

power_off_time() { awk '$2 == "PowerOff" { print $1; exit }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_off_logged() { [[ -n $(power_off_time) ]]; }
desktop_wait_for 9 "logind's PowerOff did not arrive" power_off_logged
logged=$(power_off_time)
((${logged%.*} == target_epoch || ${logged%.*} == target_epoch + 1)) ||
    desktop_fail "PowerOff at $logged, not in the target second $target_epoch"
desktop_log "PowerOff at $logged, target $target"

# --- 4. --stop before the second prevents it --------------------------------
verb --in 3s --action restart
((status == 0)) || desktop_fail "--in 3s: exit status $status"
verb --stop
((status == 0)) || desktop_fail "--stop: exit status $status"
verb --status
json=$out
[[ $(json_field "$json" running) == False && $(json_field "$json" target) == None ]] ||
    desktop_fail "after --stop: $json"
sleep 4
requests=$(power_requests)
((requests == 1)) || desktop_fail "expected only the one PowerOff, logind got $requests: $(cat "$DESKTOP_LOGIND_LOG")"

# --- 5. each method over the bus, and the signal ----------------------------
reply=$(bus_call StartCount 2h lock) || desktop_fail "StartCount failed: $reply"
reply=$(bus_call Status) || desktop_fail "Status failed: $reply"
[[ $reply == *'\"running\":true'* || $reply == *'"running":true'* ]] || desktop_fail "Status after StartCount: $reply"
[[ $reply == *lock* ]] || desktop_fail "Status after StartCount lock: $reply"
reply=$(bus_call StartTiming 23:59 "" "") || desktop_fail "StartTiming failed: $reply"
reply=$(bus_call Status)
[[ $reply == *timing* ]] || desktop_fail "Status after StartTiming: $reply"
reply=$(bus_call StartTiming 24:00 "" "") && desktop_fail "StartTiming 24:00 was taken"
[[ $reply == *"$IFACE.Error.Refused"* ]] || desktop_fail "StartTiming 24:00: $reply"
reply=$(bus_call StartCount 5x "") && desktop_fail "StartCount 5x was taken"
[[ $reply == *"$IFACE.Error.Usage"*"'5x'"* ]] || desktop_fail "StartCount 5x: $reply"
reply=$(bus_call Stop) || desktop_fail "Stop failed: $reply"
sleep 0.5
changes=$(changed_count)
# Two starts and a stop here, the start, the due second, the start and the
# stop of the command line before.
((changes >= 6)) || desktop_fail "expected at least 6 Changed signals, saw $changes: $(cat "$MONITOR_LOG")"
((requests == $(power_requests))) || desktop_fail "a bus call made a power request"
desktop_log "each method answered; $changes Changed signals"

desktop_terminate "$PID" 5

# --- 6. --in with no program running starts one in the tray -----------------
desktop_spawn dormivo-started "$program" --in 3s --action lock
STARTED=$DESKTOP_PID
desktop_wait_for 10 "the started program did not own $NAME" desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME"
verb --status
json=$out
[[ $(json_field "$json" running) == True && $(json_field "$json" action) == lock ]] ||
    desktop_fail "the started program's status: $json"
[[ -z $(desktop_find_window "$STARTED") ]] || desktop_fail "the started program shows its window"
lock_logged() { grep -q ' LockSession ' "$DESKTOP_LOGIND_LOG"; }
desktop_wait_for 6 "the started program's lock did not reach logind" lock_logged
desktop_terminate "$STARTED" 5

echo "PASS: --status without a program 3 in $took s; --in 5s shut down at $logged (target $target); --stop kept restart away; every bus method and $changes Changed signals; --in started a program that locked"
