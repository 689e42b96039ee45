#!/usr/bin/env bash
# End to end on Linux: a count of seconds across the spring change of
# Europe/Berlin. The program runs under libfaketime with TZ=Europe/Berlin, its
# clock started shortly before 2021-03-28 02:00 CET, when the clock jumps to
# 03:00 CEST. A count of 15 s started about 10 s before the change must make
# logind's PowerOff arrive once, 15 real seconds after Start (a count reckoned
# on the wall clock would aim at 02:00:05, a time that never shows).
#
# Usage: daylight_saving_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly COUNT_SECONDS=15
readonly UNIT_SECONDS=2 # index of "秒" in the unit list
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5
readonly ZONE=Europe/Berlin
readonly FAKE_START='2021-03-28 01:59:20' # CET; the clock jumps at 02:00:00
readonly START_AT=30                      # seconds after launch, 10 s before the change
readonly CHANGE_AFTER=40                  # seconds after launch of the change

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}

desktop_skip_without_tools faketime
[[ -x $program ]] || desktop_fail "no program at $program"
[[ -e /usr/share/zoneinfo/$ZONE ]] || desktop_fail "no zone $ZONE (package tzdata)"

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

# The faked clock reads winter time in the zone.
zone_now=$(TZ=$ZONE faketime -f "@$FAKE_START" date '+%F %T %Z')
[[ $zone_now == '2021-03-28 01:59:2'?' CET' ]] || desktop_fail "faketime gives $zone_now"

desktop_start --logind
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
# Only the wall clock is faked; the timers' steady clock runs as it is. The
# faked clock starts when the program does.
launched=$(desktop_now)
desktop_launch dormivo "$WINDOW_TIMEOUT" env TZ="$ZONE" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    faketime -m -f "@$FAKE_START" "$program"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
    desktop_has_tray_icon "$DORMIVO_PID"

desktop_set_count_task "$DORMIVO_PID" "$window" "$COUNT_SECONDS" "$UNIT_SECONDS"
wait_s=$(awk -v l="$launched" -v now="$EPOCHREALTIME" -v s="$START_AT" 'BEGIN { printf "%.3f", l + s - now }')
awk -v w="$wait_s" 'BEGIN { exit !(w > 0) }' ||
    desktop_fail "setting the task took too long: Start would come after the change"
sleep "$wait_s"
desktop_point "$window" 73 345 # "开始(&S)"
pressed=$(desktop_now)
xdotool click 1
released=$(desktop_now)
ahead=$(awk -v l="$launched" -v p="$pressed" -v c="$CHANGE_AFTER" 'BEGIN { printf "%.1f", l + c - p }')
desktop_log "Start pressed about $ahead s before the program's clock jumps from 02:00 to 03:00"

power_offs() { awk '$2 == "PowerOff" { print $1 }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_off_logged() { [[ -n $(power_offs) ]]; }
desktop_wait_for $((COUNT_SECONDS + 4)) "logind's PowerOff did not arrive" power_off_logged
logged=$(power_offs | head -n 1)
delay=$(awk -v l="$logged" -v p="$pressed" 'BEGIN { printf "%.3f", l - p }')
# In the second that holds Start + 15 s, with one more for the last tick of
# that second and the D-Bus round trips (as the plain shut-down test).
read -r due_first due_last < <(awk -v p="$pressed" -v r="$released" -v n="$COUNT_SECONDS" \
    'BEGIN { printf "%d %d\n", int(p + n), int(r + n) + 1 }')
desktop_log "PowerOff logged at $logged, $delay s after Start"
((${logged%.*} >= due_first && ${logged%.*} <= due_last)) ||
    desktop_fail "PowerOff $delay s after Start, not $COUNT_SECONDS s"

# Once: nothing more comes while the clock goes on.
sleep 3
count=$(power_offs | wc -l)
((count == 1)) || desktop_fail "PowerOff arrived $count times"

desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
echo "PASS: a count of $COUNT_SECONDS s started $ahead s before the change acted once, $delay s after Start"
