#!/usr/bin/env bash
# The daily task and --when-ends under Wine (dry run). "--at 23:59 --daily
# --days mon-fri" answers 0 and --status shows the daily task; the program
# ended with a close message (as taskkill sends it) and started again takes
# the task up from set.ini with the same next occurrence. --when-ends on a
# Wine process (notepad.exe, by name and by PID) shows the wait in the
# status; when that process ends the one-minute count starts; --stop ends
# it. A PID that does not exist is refused with 4.
#
# Usage: daily_when_ends.sh DORMIVO_EXE
#   DORMIVO_E2E_KEEP=1  keep the work folder (Wine prefix, logs) after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

program=${1:?usage: $0 DORMIVO_EXE}
LOG_TAG=windows-daily
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
on_fail() {
    [[ -n ${work:-} && -f $work/dormivo.err ]] && sed 's/^/  program stderr: /' "$work/dormivo.err" >&2
}

for tool in wine wineserver Xvfb xdotool python3; do
    command -v "$tool" >/dev/null 2>&1 || { log "SKIP: missing $tool"; exit 77; }
done
[[ -f $program ]] || fail "no program at $program"
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d /tmp/dormivo-windows-daily.XXXXXX)
start_wine_session 1024 768
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
export DORMIVO_DRY_RUN=1

verb() {
    out=$(wine "$program" "$@" </dev/null 2>"$work/verb.err" | tr -d '\r')
    status=${PIPESTATUS[0]}
    cat "$work/verb.err" >>"$work/verbs.err"
}
json_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
answers() { verb --status && ((status == 0)); }
start_program() {
    wine "$program" </dev/null >>"$work/dormivo.out" 2>>"$work/dormivo.err" &
    wait_for 40 "the program does not answer --status" answers
}
gone() { [[ -z $(prefix_pids '^[^ ]*[/\\]dormivo\.exe') ]]; }

# --- the daily task survives a restart ---------------------------------------
start_program
verb --at 23:59 --daily --days mon-fri --action shutdown
((status == 0)) || fail "--at 23:59 --daily: exit status $status ($(cat "$work/verb.err"))"
verb --status
daily=$(json_field "$out" daily)
target=$(json_field "$out" target)
[[ $daily == "{'time': '23:59', 'days': ['mon', 'tue', 'wed', 'thu', 'fri']}" ]] ||
    fail "--status does not show the daily task: $out"
wine taskkill /im dormivo.exe </dev/null >/dev/null 2>&1
wait_for 20 "the program did not end on a close message" gone
grep -q 'DailyTask=23:59 mon-fri' "$WINEPREFIX/drive_c/users/"*/AppData/Roaming/dormivo/set.ini ||
    fail "set.ini does not keep the daily task"
start_program
verb --status
[[ $(json_field "$out" daily) == "$daily" && $(json_field "$out" target) == "$target" ]] ||
    fail "after a restart the daily task is not back: $out"
log "the daily task came back after a restart, next at $target"
verb --stop

# --- --when-ends on a Wine process -------------------------------------------
verb --when-ends 4194999
((status == 4)) || fail "--when-ends on a PID that does not exist: exit status $status, not 4"
wine notepad </dev/null >/dev/null 2>&1 &
notepad_up() { [[ -n $(prefix_pids '[/\\]notepad\.exe') ]]; }
wait_for 30 "notepad did not start" notepad_up
verb --when-ends notepad.exe --action shutdown
((status == 0)) || fail "--when-ends notepad.exe: exit status $status ($(cat "$work/verb.err"))"
verb --status
[[ $(json_field "$out" waiting_for) == "{'pid': "*", 'name': 'notepad.exe'}" &&
    $(json_field "$out" running) == False ]] || fail "the status does not show the wait: $out"
kill "$(prefix_pids '[/\\]notepad\.exe')"
counting() { verb --status && [[ $(json_field "$out" mode) == count ]]; }
wait_for 20 "the count did not start when notepad ended" counting
left=$(json_field "$out" seconds_left)
((left > 40 && left <= 60)) || fail "the count after notepad ended: $left s left, not about 60"
verb --stop
verb --status
[[ $(json_field "$out" running) == False ]] || fail "--stop did not end the count: $out"
grep -q 'dry run: power off' "$work/dormivo.err" && fail "an action was carried out"
log "PASS: the daily task survived a restart; --when-ends waited for notepad.exe, then counted a minute"
