#!/usr/bin/env bash
# The verbs under Wine: a second dormivo.exe reaches the running one through
# a message to its window, in the same desktop. With none running, --status
# answers 3; with one running, "--in 10s" answers 0 and that program's
# fields show the task (its --status, read back by a third start, prints the
# JSON of a count with the right target), the dry-run request comes in its
# second, and --stop ends a second task.
#
# Usage: control_verbs.sh DORMIVO_EXE
#   DORMIVO_E2E_KEEP=1  keep the work folder (Wine prefix, logs) after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

program=${1:?usage: $0 DORMIVO_EXE}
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
# dropped) in out and its exit status in status.
verb() {
    out=$(wine "$program" "$@" </dev/null 2>>"$work/verbs.err" | tr -d '\r')
    status=${PIPESTATUS[0]}
}
json_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

verb --status
((status == 3)) || fail "--status with no program: exit status $status, not 3 ($out)"
verb --in 10x
((status == 2)) || fail "a bad duration: exit status $status, not 2"
[[ $out == *"'10x'"* ]] || fail "the usage message does not name '10x': $out"

DORMIVO_DRY_RUN=1 wine "$program" </dev/null >"$work/dormivo.out" 2>"$work/dormivo.err" &
main_window() { xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null | head -n1; }
has_main_window() { [[ -n $(main_window) ]]; }
wait_for 40 "the window \"Dormivo 2009\" did not appear" has_main_window
log "first program up"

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

log "PASS: a second dormivo.exe set and stopped the first one's task; status $json"
