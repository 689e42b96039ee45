#!/usr/bin/env bash
# End to end on Linux: the program driven from outside, by its command-line
# verbs and its interface on the session bus, on a private desktop with the
# logind mock. With no program running, --status answers 3 at once and a
# bad duration 2. With the program running, "--in 5s --action shutdown"
# answers 0, --status prints JSON with the task and its target, and logind
# is asked to power off once, in that second; a task stopped with --stop
# never acts. gdbus introspects the interface and calls each method; the
# Changed signal comes with each start and stop. A second plain start runs
# and says in the tray that it does not take the verbs. Then the callers a script
# runs: with nothing running "--in 1h" starts one program in the tray and
# returns; ten callers together leave one program and one task; two desktop
# sessions on one bus reach only their own program; a stopped program gives
# 1 within the bound and the verb is not carried out after SIGCONT; GNU
# spellings work, misspellings exit 2 opening nothing; a time of day that
# has passed means tomorrow; an unreachable bus gives 1. Every status seen
# follows docs/status.schema.json.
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

program=$(realpath -- "${1:?usage: $0 PROGRAM [LOG_FOLDER]}")
readonly SCHEMA=$here/../../docs/status.schema.json
desktop_begin "$program" gdbus
/usr/bin/python3 -c 'import jsonschema' 2>/dev/null || {
    echo "SKIP: python3-jsonschema is missing (bash scripts/install-deps.sh --test)" >&2
    exit 77
}
desktop_start --logind
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# check_status JSON: the object follows the schema.
check_status() {
    /usr/bin/python3 -c 'import json, sys, jsonschema
jsonschema.validate(json.loads(sys.argv[1]), json.load(open(sys.argv[2])))' "$1" "$SCHEMA" \
        2>>"$DESKTOP_DIR/schema.log" || desktop_fail "a status that breaks the schema: $1"
}
# verb ARGS...: runs the program with ARGS; its standard output in out, its
# exit status in status and its seconds in took (standard error goes to
# verbs.log). A status printed is checked against the schema.
verb() {
    local before=$EPOCHREALTIME
    out=$("$program" "$@" 2>>"$DESKTOP_DIR/verbs.log")
    status=$?
    took=$(awk -v a="$before" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
    if [[ " $* " == *" --status "* ]] && ((status == 0)); then check_status "$out"; fi
}
# quick_verb ARGS...: verb, once more when it took a second or longer: a
# load spike on a 2-core machine can hold one start back; two in a row
# mean a slow path.
quick_verb() {
    verb "$@"
    within 1 || verb "$@"
}
# within SECONDS: the last verb returned within SECONDS.
within() { awk -v t="$took" -v s="$1" 'BEGIN { exit !(t < s) }'; }
# The programs running from this executable on this desktop (callers that
# have returned are gone): other tests run their own beside this one, and
# ours are those started with this desktop's folder in their environment.
running_programs() {
    local entry
    for entry in /proc/[0-9]*; do
        [[ $(readlink "$entry/exe" 2>/dev/null) == "$program" ]] || continue
        grep -qaF "=$DESKTOP_DIR/" "$entry/environ" 2>/dev/null || continue
        desktop_alive "${entry#/proc/}" && echo "${entry#/proc/}"
    done
}
# adopt PID NAME: a program a caller started, ended with the desktop.
adopt() {
    DESKTOP_PIDS+=("$1")
    DESKTOP_NAMES+=("$2")
}
# end_program PID: SIGTERM, gone within 10 s.
end_program() {
    kill -TERM "$1" 2>/dev/null
    desktop_wait_for 10 "the program $1 did not end on SIGTERM" eval '! desktop_alive '"$1"
}
# json_field JSON FIELD: prints the field as Python prints it (true, None, ...).
json_field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
power_requests() {
    grep -cE ' (PowerOff|Reboot|Hibernate|LockSession|TerminateSession) ' "$DESKTOP_LOGIND_LOG"
}
bus_call() { gdbus call --session --dest "$NAME" --object-path "$OBJECT" --method "$IFACE.$1" "${@:2}" 2>&1; }

# --- 1. no program running --------------------------------------------------
quick_verb --status
((status == 3)) || desktop_fail "--status without a program: exit status $status, not 3"
within 1 || desktop_fail "--status without a program took $took s"
status_took=$took
# Misspelt or malformed: exit 2 at once, nothing started.
for words in "--staus" "--in=" "--in 5x" "-s --status" "--in 30m --bogus"; do
    # shellcheck disable=SC2086 # the words split on purpose
    quick_verb $words
    ((status == 2)) || desktop_fail "$words: exit status $status, not 2"
    within 1 || desktop_fail "$words took $took s"
done
grep -q "unknown option '--staus'" "$DESKTOP_DIR/verbs.log" ||
    desktop_fail "the usage message does not name '--staus': $(cat "$DESKTOP_DIR/verbs.log")"
grep -q '^Usage: dormivo' "$DESKTOP_DIR/verbs.log" || desktop_fail "no usage line after the error"
[[ -z $(running_programs) ]] || desktop_fail "a usage error started a program: $(running_programs)"
desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME" && desktop_fail "a usage error took $NAME"
# A bus that cannot be reached is a failure (1), not "no program" (3).
DBUS_SESSION_BUS_ADDRESS=unix:path=$DESKTOP_DIR/no_bus verb --stop
((status == 1)) || desktop_fail "--stop on an unreachable bus: exit status $status, not 1"
verb --stop
((status == 3)) || desktop_fail "--stop without a program: exit status $status, not 3"
verb --in 5x --action shutdown
((status == 2)) || desktop_fail "a bad duration: exit status $status, not 2"
grep -q "'5x'" "$DESKTOP_DIR/verbs.log" || desktop_fail "the usage message does not name '5x': $(cat "$DESKTOP_DIR/verbs.log")"
verb --at 25:00
((status == 4)) || desktop_fail "--at 25:00: exit status $status, not 4"
desktop_log "no program: --status 3 in $status_took s, misspellings 2, 25:00 refused (4), no bus 1"

# --- 2. the program, and its interface --------------------------------------
desktop_launch dormivo 20 "$program"
PID=$DESKTOP_PID
desktop_wait_for 10 "the program did not own $NAME" desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME"
# A second plain start runs, says in the tray that it does not take the
# verbs, and --status keeps reporting the first.
desktop_start_notifications
desktop_launch dormivo-second 20 "$program"
SECOND=$DESKTOP_PID
notice_shown() { grep -F " Notify " "$DESKTOP_NOTIFY_LOG" 2>/dev/null | grep -qF '"Dormivo - 不接受命令行控制："'; }
desktop_wait_for 10 "the second program did not say that it does not take the verbs" notice_shown
verb --status
[[ $(json_field "$out" pid) == "$PID" ]] || desktop_fail "--status with a second program: $out"
desktop_terminate "$SECOND" 5
desktop_log "a second plain start ran and said in the tray that it does not take the verbs"
introspection=$(gdbus introspect --session --dest "$NAME" --object-path "$OBJECT") ||
    desktop_fail "gdbus introspect failed"
for part in "interface $IFACE" "StartCount(in  s duration," "StartTiming(in  s time," "Stop();" \
    "StartDaily(in  s time," "StartWhenEnds(in  s process," \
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
# The same facts as read-only properties.
props() { gdbus call --session --dest "$NAME" --object-path "$OBJECT" --method "org.freedesktop.DBus.Properties.$1" "${@:2}" 2>&1; }
reply=$(props Get "$IFACE" Mode) || desktop_fail "Properties.Get failed: $reply"
[[ $reply == "(<'timing'>,)" ]] || desktop_fail "the Mode property after StartTiming: $reply"
reply=$(props GetAll "$IFACE") || desktop_fail "Properties.GetAll failed: $reply"
[[ $reply == *"'Running': <true>"* && $reply == *"'Version': <1>"* ]] || desktop_fail "GetAll: $reply"
reply=$(props Set "$IFACE" Mode "<'count'>") && desktop_fail "a property was set: $reply"
[[ $reply == *PropertyReadOnly* ]] || desktop_fail "Properties.Set: $reply"
reply=$(bus_call StartDaily 23:59 mon-fri "") || desktop_fail "StartDaily failed: $reply"
reply=$(props Get "$IFACE" Daily) || desktop_fail "Properties.Get Daily failed: $reply"
[[ $reply == "(<'mon,tue,wed,thu,fri'>,)" ]] || desktop_fail "the Daily property after StartDaily: $reply"
reply=$(bus_call StartDaily 23:59 mon-fry "") && desktop_fail "StartDaily mon-fry was taken"
[[ $reply == *"$IFACE.Error.Usage"*"'mon-fry'"* ]] || desktop_fail "StartDaily mon-fry: $reply"
reply=$(bus_call StartWhenEnds 4194999 "") && desktop_fail "StartWhenEnds 4194999 was taken"
[[ $reply == *"$IFACE.Error.Refused"* ]] || desktop_fail "StartWhenEnds 4194999: $reply"
reply=$(bus_call StartTiming 24:00 "" "") && desktop_fail "StartTiming 24:00 was taken"
[[ $reply == *"$IFACE.Error.Refused"* ]] || desktop_fail "StartTiming 24:00: $reply"
reply=$(bus_call StartCount 5x "") && desktop_fail "StartCount 5x was taken"
[[ $reply == *"$IFACE.Error.Usage"*"'5x'"* ]] || desktop_fail "StartCount 5x: $reply"
reply=$(bus_call Stop) || desktop_fail "Stop failed: $reply"
reply=$(bus_call PowerOff) && desktop_fail "an unknown member was answered: $reply"
[[ $reply == *org.freedesktop.DBus.Error.UnknownMethod* ]] || desktop_fail "PowerOff: $reply"
reply=$(bus_call StartCount 5m) && desktop_fail "a wrong signature was answered: $reply"
[[ $reply == *org.freedesktop.DBus.Error.InvalidArgs* ]] || desktop_fail "StartCount(s): $reply"
sleep 0.5
while IFS= read -r json; do check_status "$json"; done < <(sed -n "s/.*Changed ('\(.*\)',)\$/\1/p" "$MONITOR_LOG")
# Each Changed comes with one PropertiesChanged.
properties_changes=$(grep -c 'org.freedesktop.DBus.Properties.PropertiesChanged' "$MONITOR_LOG")
((properties_changes == $(changed_count))) ||
    desktop_fail "$(changed_count) Changed but $properties_changes PropertiesChanged: $(cat "$MONITOR_LOG")"
changes=$(changed_count)
# Two starts and a stop here, the start, the due second, the start and the
# stop of the command line before.
((changes >= 6)) || desktop_fail "expected at least 6 Changed signals, saw $changes: $(cat "$MONITOR_LOG")"
((requests == $(power_requests))) || desktop_fail "a bus call made a power request"
desktop_log "each method answered; $changes Changed signals"

desktop_terminate "$PID" 5

# --- 6. nothing running: --in starts one program in the tray and returns -
verb --in 1h --action lock
((status == 0)) || desktop_fail "--in 1h with nothing running: exit status $status: $(tail -n 3 "$DESKTOP_DIR/verbs.log")"
within 10 || desktop_fail "--in 1h with nothing running took $took s, over the bound"
first_took=$took
verb --status
json=$out
[[ $(json_field "$json" running) == True && $(json_field "$json" action) == lock &&
    $(json_field "$json" mode) == count ]] || desktop_fail "the started program's status: $json"
STARTED=$(json_field "$json" pid)
adopt "$STARTED" started
[[ -z $(desktop_find_window "$STARTED") ]] || desktop_fail "the started program shows its window"
# GNU spellings, any order.
verb --in=30m --action=lock
((status == 0)) || desktop_fail "--in=30m --action=lock: exit status $status"
verb --action restart --in 30m
((status == 0)) || desktop_fail "--action restart --in 30m: exit status $status"
verb --status
[[ $(json_field "$out" action) == restart ]] || desktop_fail "after --action restart --in 30m: $out"
seconds=$(json_field "$out" seconds_left)
((seconds > 1790 && seconds <= 1800)) || desktop_fail "30 min scheduled, $seconds s left: $out"
# A time of day a minute ago is tomorrow's.
at=$(date -d '-1 min' +%H:%M)
verb --at "$at"
((status == 0)) || desktop_fail "--at $at: exit status $status"
verb --status
target_epoch=$(date -d "$(json_field "$out" target)" +%s)
expected=$(date -d "$at" +%s)
((expected <= $(date +%s))) && expected=$(date -d "tomorrow $at" +%s)
((target_epoch == expected)) || desktop_fail "--at $at (a minute ago) targets $(json_field "$out" target)"
verb --at "$at" --date "$(date -d '-1 min' +%F)"
((status == 4)) || desktop_fail "--at $at with today's date: exit status $status, not 4"
verb --in 9000y
((status == 4)) || desktop_fail "--in 9000y: exit status $status, not 4"
grep -q 'Invalid argument' "$DESKTOP_DIR/verbs.log" && desktop_fail "an internal message reached the caller"
verb --stop
end_program "$STARTED"
desktop_wait_for 10 "$NAME stayed owned" eval '! desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME"'
desktop_log "nothing running: --in 1h returned 0 in $first_took s; GNU spellings; --at $at tomorrow"

# --- 7. ten callers together: one program, one task, and --stop holds ------
before_ten=$(power_requests)
caller_pids=()
ten_started=$EPOCHREALTIME
for i in {1..10}; do
    "$program" --in 45s --action shutdown >/dev/null 2>>"$DESKTOP_DIR/callers.log" &
    caller_pids+=($!)
done
failed=0
for pid in "${caller_pids[@]}"; do wait "$pid" || ((failed++)); done
ten_took=$(awk -v a="$ten_started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
((failed == 0)) || desktop_fail "$failed of 10 callers failed: $(cat "$DESKTOP_DIR/callers.log")"
sleep 1
mapfile -t programs < <(running_programs)
for pid in "${programs[@]}"; do adopt "$pid" raced; done
((${#programs[@]} == 1)) || desktop_fail "10 callers left ${#programs[@]} programs: ${programs[*]}"
verb --status
[[ $(json_field "$out" pid) == "${programs[0]}" && $(json_field "$out" running) == True ]] ||
    desktop_fail "the status after 10 callers: $out"
raced_target=$(date -d "$(json_field "$out" target)" +%s)
verb --stop
((status == 0)) || desktop_fail "--stop after 10 callers: exit status $status"
# Past the target that was stopped, with a margin.
sleep $((raced_target + 2 - $(date +%s)))
((before_ten == $(power_requests))) || desktop_fail "a power request came after --stop: $(cat "$DESKTOP_LOGIND_LOG")"
end_program "${programs[0]}"
desktop_wait_for 10 "$NAME stayed owned" eval '! desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" "$NAME"'
desktop_log "10 callers in $ten_took s: one program (${programs[0]}), no power request after --stop"

# --- 8. two desktop sessions on one bus -------------------------------------
XDG_SESSION_ID=s1 verb --in 2h --action lock
((status == 0)) || desktop_fail "session s1 --in 2h: exit status $status"
XDG_SESSION_ID=s1 verb --status
ONE=$(json_field "$out" pid)
adopt "$ONE" session-s1
XDG_SESSION_ID=s2 verb --in 3h --action restart
((status == 0)) || desktop_fail "session s2 --in 3h: exit status $status"
XDG_SESSION_ID=s2 verb --status
TWO=$(json_field "$out" pid)
adopt "$TWO" session-s2
((ONE != TWO)) || desktop_fail "both sessions reached one program ($ONE)"
[[ $(json_field "$out" action) == restart ]] || desktop_fail "session s2's status: $out"
XDG_SESSION_ID=s1 verb --status
[[ $(json_field "$out" pid) == "$ONE" && $(json_field "$out" action) == lock ]] ||
    desktop_fail "session s1's status: $out"
# A caller of s2 addressing s1's program by its name is refused.
reply=$(XDG_SESSION_ID=s2 gdbus call --session --dest "$NAME.Session_s1" --object-path "$OBJECT" \
    --method "$IFACE.Stop" 2>&1) && desktop_fail "s2 stopped s1's task: $reply"
[[ $reply == *AccessDenied* ]] || desktop_fail "s2 calling s1: $reply"
XDG_SESSION_ID=s2 verb --stop
XDG_SESSION_ID=s1 verb --status
[[ $(json_field "$out" running) == True ]] || desktop_fail "s2's --stop reached s1: $out"
desktop_log "two sessions on one bus: s1 $ONE, s2 $TWO, each reached only its own"

# --- 9. a stopped program: 1 within the bound, and the verb never applied --
XDG_SESSION_ID=s1 verb --stop
kill -STOP "$ONE"
XDG_SESSION_ID=s1 verb --in 1m --action shutdown
stopped_status=$status stopped_took=$took
kill -CONT "$ONE"
((stopped_status == 1)) || desktop_fail "--in against a stopped program: exit status $stopped_status, not 1"
awk -v t="$stopped_took" 'BEGIN { exit !(t < 10) }' || desktop_fail "--in against a stopped program took $stopped_took s"
sleep 1
XDG_SESSION_ID=s1 verb --status
[[ $(json_field "$out" running) == False ]] || desktop_fail "the verb that timed out was carried out after SIGCONT: $out"
end_program "$ONE"
end_program "$TWO"

echo "PASS: --status without a program 3 in $status_took s; misspellings 2; --in 5s shut down at $logged (target $target); --stop kept restart away; every bus method and $changes Changed signals; nothing running --in 1h 0 in $first_took s; 10 callers one program; two sessions apart; a stopped program 1 in $stopped_took s and nothing after SIGCONT"
