#!/usr/bin/env bash
# End to end on Linux: a count of seconds across the spring change of
# Europe/Berlin. The program runs under libfaketime with TZ=Europe/Berlin, its
# clock started shortly before 2021-03-28 02:00 CET, when the clock jumps to
# 03:00 CEST. A count of 15 s started about 10 s before the change must make
# logind's PowerOff arrive once, 15 real seconds after Start (a count reckoned
# on the wall clock would aim at 02:00:05, a time that never shows). Then,
# started anew at 01:59:30, a timing task for 02:30 that night (a time the
# clock skips) must act once, when the clock jumps to 03:00:00.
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
readonly FAKE_START_2='2021-03-28 01:59:30' # part 2: the change 30 s after launch
readonly CHANGE_AFTER_2=30

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program" faketime
# Preloaded by hand: the faketime command runs the program as its child, and
# the window is looked up by the program's own process id.
faketime_library=$(desktop_faketime_library) || exit 1
[[ -e /usr/share/zoneinfo/$ZONE ]] || desktop_fail "no zone $ZONE (package tzdata)"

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
# launch_faked START: the program on a clock that starts at START in the zone.
launch_faked() {
    desktop_launch dormivo "$WINDOW_TIMEOUT" env TZ="$ZONE" LD_PRELOAD="$faketime_library" \
        FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 "$program"
}
launch_faked "$FAKE_START"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
    desktop_has_tray_icon "$DORMIVO_PID"

desktop_set_count_task "$DORMIVO_PID" "$window" "$COUNT_SECONDS" "$UNIT_SECONDS"
wait_s=$(awk -v l="$launched" -v now="$EPOCHREALTIME" -v s="$START_AT" 'BEGIN { printf "%.3f", l + s - now }')
awk -v w="$wait_s" 'BEGIN { exit !(w > 0) }' ||
    desktop_fail "setting the task took too long: Start would come after the change"
sleep "$wait_s"
desktop_point "$window" 73 393 # "开始(&S)"
pressed=$(desktop_now)
xdotool click 1
released=$(desktop_now)
ahead=$(awk -v l="$launched" -v p="$pressed" -v c="$CHANGE_AFTER" 'BEGIN { printf "%.1f", l + c - p }')
desktop_log "Start pressed about $ahead s before the program's clock jumps from 02:00 to 03:00"

power_offs() { awk '$2 == "PowerOff" { print $1 }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_offs_reach() { (($(power_offs | wc -l) >= $1)); }
# Nothing more comes while the clock goes on: still N PowerOffs 3 s later.
expect_power_offs() {
    sleep 3
    local count
    count=$(power_offs | wc -l)
    ((count == $1)) || desktop_fail "PowerOff arrived $count times, not $1"
}
# within FIGURE LOW HIGH
within() { awk -v f="$1" -v l="$2" -v h="$3" 'BEGIN { exit !(f >= l && f <= h) }'; }

desktop_wait_for $((COUNT_SECONDS + 4)) "logind's PowerOff did not arrive" power_offs_reach 1
logged=$(power_offs | sed -n 1p)
delay=$(awk -v l="$logged" -v p="$pressed" -v r="$released" 'BEGIN { printf "%.3f", l - (p + r) / 2 }')
# Start came between the press and the release of the click.
after_press=$(awk -v l="$logged" -v p="$pressed" 'BEGIN { printf "%.3f", l - p }')
after_release=$(awk -v l="$logged" -v r="$released" 'BEGIN { printf "%.3f", l - r }')
# In the second of the program's clock that holds Start + 15 s: the faked
# clock's seconds do not begin with the real ones, so up to a second before
# Start + 15 s, and up to one after for the last tick of that second and the
# D-Bus round trips. A count reckoned on the wall clock would not act at all.
desktop_log "PowerOff logged at $logged, $delay s after Start"
within "$after_press" $((COUNT_SECONDS - 1)) 1000 && within "$after_release" 0 $((COUNT_SECONDS + 1)) ||
    desktop_fail "PowerOff $after_press s after the press and $after_release s after the release of Start, not $COUNT_SECONDS s"
expect_power_offs 1

desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"

# --- 2. 02:30 on the spring night acts when the clock jumps to 03:00 ---------
launched=$(desktop_now)
launch_faked "$FAKE_START_2"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
desktop_click "$window" 26 20 # "定时关机"; the date picker shows the faked day
# The hour and minute fields drop Backspace: empty each with Delete over a
# selection from End to Home.
desktop_click "$window" 100 80
desktop_keys End shift+Home Delete
xdotool type --delay 30 2
desktop_click "$window" 176 80
desktop_keys End shift+Home Delete
xdotool type --delay 30 30
desktop_click "$window" 73 393 # "开始(&S)"
started=$(awk -v l="$launched" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.1f", now - l }')
awk -v s="$started" -v c="$CHANGE_AFTER_2" 'BEGIN { exit !(s < c - 1) }' ||
    desktop_fail "the timing task was started $started s after launch, too close to the change"
desktop_log "timing task for 02:30 started $started s after launch, the change at $CHANGE_AFTER_2 s"
desktop_wait_for $((CHANGE_AFTER_2 + 4)) "logind's PowerOff for 02:30 did not arrive" power_offs_reach 2
logged_2=$(power_offs | sed -n 2p)
at=$(awk -v l="$logged_2" -v s="$launched" 'BEGIN { printf "%.3f", l - s }')
desktop_log "PowerOff logged $at s after launch, the change $CHANGE_AFTER_2 s after it"
# From the change (03:00:00) to one second after it, with the start-up of
# the faked clock and the D-Bus round trips.
within "$at" "$CHANGE_AFTER_2" "$((CHANGE_AFTER_2 + 1)).5" ||
    desktop_fail "PowerOff for 02:30 $at s after launch, not at the change ($CHANGE_AFTER_2 s)"
expect_power_offs 2
desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"

echo "PASS: a count of $COUNT_SECONDS s started $ahead s before the change acted once," \
    "$delay s after Start; 02:30 acted once, at the change to 03:00:00"
