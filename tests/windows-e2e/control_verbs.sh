#!/usr/bin/env bash
# The verbs under Wine: a second dormivo.exe reaches the running one through
# a message to its window, in the same desktop. With none running, --status
# answers 3; with one running, "--in 10s" answers 0 and that program's
# fields show the task (its --status, read back by a third start, prints the
# JSON of a count with the right target), the dry-run request comes in its
# second, and --stop ends a second task.
#
# The console companion dormivo.com, run by cmd, prints the status on
# standard output and errors on standard error and ends with the status (3
# with nothing running, 0 with a program, 4 for a refused --at 24:00), and a
# refused verb without any standard handle ends with 4 (no message box that
# waits for a click). With a second copy started from the desktop, that copy
# says that it does not take the verbs, --status names the first one, and
# --stop stops the task for good. A stopped program makes a verb fail with 1
# within the bound, and the verb is not carried out when it runs again.
#
# Usage: control_verbs.sh DORMIVO_EXE RUN_DETACHED_EXE
#   DORMIVO_E2E_KEEP=1  keep the work folder (Wine prefix, logs) after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

program=${1:?usage: $0 DORMIVO_EXE RUN_DETACHED_EXE}
run_detached=${2:?usage: $0 DORMIVO_EXE RUN_DETACHED_EXE}
LOG_TAG=windows-control
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
on_fail() {
    [[ -n ${work:-} && -f $work/dormivo.err ]] && sed 's/^/  program stderr: /' "$work/dormivo.err" >&2
}

for tool in wine wineserver Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { log "SKIP: missing $tool"; exit 77; }
done
[[ -f $program ]] || fail "no program at $program"
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d /tmp/dormivo-windows-control.XXXXXX)
start_wine_session 1024 768
# Every process in one desktop of Wine's own (its taskbar holds the
# notification area), as the programs of one user's session are.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1

# verb ARGS...: a further start of the program; its output (line ends
# dropped) in out, its standard error in err and its exit status in status.
verb() {
    out=$(wine "$program" "$@" </dev/null 2>"$work/verb.err" | tr -d '\r')
    status=${PIPESTATUS[0]}
    err=$(tr -d '\r' <"$work/verb.err")
    cat "$work/verb.err" >>"$work/verbs.err"
}
# console ARGS...: dormivo.com through cmd, as a script runs it; its
# standard output in out, its standard error in err, its status in status.
companion=$(winepath -w "${program%.exe}.com" 2>/dev/null)
console() {
    out=$(wine cmd /c "$companion $*" </dev/null 2>"$work/console.err" | tr -d '\r')
    status=${PIPESTATUS[0]}
    err=$(tr -d '\r' <"$work/console.err")
}

# Every program a caller starts inherits this: nothing but a dry run, ever.
export DORMIVO_DRY_RUN=1
json_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

verb --status
((status == 3)) || fail "--status with no program: exit status $status, not 3 ($out)"
[[ -f ${program%.exe}.com ]] || fail "no console companion beside $program"
console --status
((status == 3)) || fail "cmd /c \"dormivo.com --status\" with no program: status $status, not 3 ($out; $err)"
[[ -z $out && $err == *"no running Dormivo"* ]] || fail "dormivo.com --status with no program printed '$out', error '$err'"
verb --in 10x
((status == 2)) || fail "a bad duration: exit status $status, not 2"
[[ -z $out && $err == *"'10x'"* ]] || fail "the usage message is not on standard error or does not name '10x': '$out', '$err'"

# Nothing running: callers started together start one program (hidden in
# the tray, detached from them), all reach it, and all return.
racers=3
started=$(date +%s)
for ((i = 0; i < racers; i++)); do
    wine "$program" --in 1h --action lock </dev/null >"$work/racer$i.out" 2>"$work/racer$i.err" &
    racer_pids[i]=$!
done
for ((i = 0; i < racers; i++)); do
    wait "${racer_pids[i]}"
    racer_status=$?
    ((racer_status == 0)) || fail "racing caller $i: exit status $racer_status ($(cat "$work/racer$i.err"))"
done
took=$(($(date +%s) - started))
programs=$(prefix_pids '^[^ ]*[/\\]dormivo\.exe' | wc -l)
((programs == 1)) || fail "$racers racing callers left $programs programs running"
verb --status
[[ $(json_field "$out" running) == True && $(json_field "$out" action) == lock ]] ||
    fail "the program the racing callers started does not hold their task: $out"
log "$racers callers with nothing running: all 0 after $took s, one program holds the task"
kill -KILL "$(prefix_pids '^[^ ]*[/\\]dormivo\.exe')"
no_program() { verb --status; ((status == 3)); }
wait_for 20 "the killed program still answers" no_program

DORMIVO_DRY_RUN=1 wine "$program" </dev/null >"$work/dormivo.out" 2>"$work/dormivo.err" &
main_window() { xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null | head -n1; }
has_main_window() { [[ -n $(main_window) ]]; }
wait_for 40 "the window \"Dormivo 2009\" did not appear" has_main_window
first_pid=$(prefix_pids '^[^ ]*[/\\]dormivo\.exe' | head -n1)
[[ -n $first_pid ]] || fail "no Linux process of the first program"
log "first program up (Linux process $first_pid)"

pressed=$(date +%s.%N)
verb --in 10s
released=$(date +%s.%N)
((status == 0)) || fail "--in 10s: exit status $status ($out; $(cat "$work/verbs.err"))"
verb --status
((status == 0)) || fail "--status: exit status $status"
log "status: $out"
json=$out
[[ $(json_field "$json" running) == True && $(json_field "$json" mode) == count &&
    $(json_field "$json" action) == shutdown ]] || fail "the first program's status: $json"
target=$(date -d "$(json_field "$json" target)" +%s) || fail "no ISO 8601 target: $json"
read -r first last < <(awk -v p="$pressed" -v r="$released" 'BEGIN { printf "%d %d\n", int(p + 10), int(r + 10) }')
((target >= first && target <= last)) || fail "target $target is not Start + 10 s ($first..$last)"

request_line() { grep -m1 'dry run: power off' "$work/dormivo.err" 2>/dev/null; }
has_request() { [[ -n $(request_line) ]]; }
wait_for 16 "the first program did not carry out the task" has_request

verb --in 1h --action lock
((status == 0)) || fail "--in 1h --action lock: exit status $status"
verb --stop
((status == 0)) || fail "--stop: exit status $status"
verb --status
[[ $(json_field "$out" running) == False && $(json_field "$out" action) == lock ]] ||
    fail "after --stop: $out"
verb --at 24:00
((status == 4)) || fail "--at 24:00: exit status $status, not 4"
# No standard handle and no console (a scheduled task): the refusal ends
# the program; a message box would keep it waiting for a click (124).
wine "$run_detached" "$(winepath -w "$program")" --at 24:00 </dev/null >/dev/null 2>&1
status=$?
((status == 4)) || fail "--at 24:00 started as a scheduled task: exit status $status, not 4"

console --status
((status == 0)) || fail "cmd /c \"dormivo.com --status\": status $status, not 0 ($err)"
[[ $(json_field "$out" running) == False ]] || fail "dormivo.com --status printed: $out"
wine cmd /c "$companion --status > C:\\status.json" </dev/null >/dev/null 2>&1
status_file=$(tr -d '\r' <"$WINEPREFIX/drive_c/status.json")
[[ $(json_field "$status_file" pid) == $(json_field "$out" pid) ]] ||
    fail "dormivo.com --status > status.json wrote: $status_file"
console --at 24:00
((status == 4)) || fail "dormivo.com --at 24:00: status $status, not 4"
[[ -z $out && $err == *"请填写正确的时间"* ]] || fail "dormivo.com --at 24:00 printed '$out', error '$err'"
log "dormivo.com: the status on standard output with 0, the refusal on standard error with 4"

# A second copy, started from the desktop, does not take the verbs.
DORMIVO_DRY_RUN=1 wine "$program" </dev/null >"$work/second.out" 2>"$work/second.err" &
says_so() { grep -qs 'another Dormivo (process [0-9]*) takes the verbs' "$work/second.err"; }
wait_for 40 "the second copy did not say that another one takes the verbs" says_so
holder=$(grep -o 'process [0-9]*' "$work/second.err" | head -n1 | cut -d' ' -f2)
verb --in 20s --action shutdown
((status == 0)) || fail "--in 20s with two copies running: exit status $status"
verb --status
[[ $(json_field "$out" pid) == "$holder" && $(json_field "$out" running) == True ]] ||
    fail "--status with two copies does not report the holder $holder: $out"
target=$(date -d "$(json_field "$out" target)" +%s)
requests() { cat "$work/dormivo.err" "$work/second.err" | grep -c 'dry run: power off'; }
before=$(requests)
verb --stop
((status == 0)) || fail "--stop with two copies running: exit status $status"
(($(date +%s) < target)) || fail "inconclusive: --stop came after the target second (a slow machine)"
sleep $((target + 3 - $(date +%s)))
(($(requests) == before)) || fail "the task fired after --stop with two copies running"
log "two copies: the second says so, --status names process $holder, --stop stopped the task"

# A stopped program: the verb fails within the bound and is void later.
kill -STOP "$first_pid"
started=$(date +%s)
verb --in 1h --action lock
took=$(($(date +%s) - started))
kill -CONT "$first_pid"
((status == 1)) || fail "--in 1h to a stopped program: exit status $status, not 1"
((took <= 20)) || fail "--in 1h to a stopped program took $took s, beyond the documented bound"
sleep 3
verb --status
[[ $(json_field "$out" running) == False ]] || fail "the verb that failed was carried out later: $out"
log "a stopped program: status 1 after $took s, and the verb was not carried out after it went on"

log "PASS: a second dormivo.exe set and stopped the first one's task; status $json"
