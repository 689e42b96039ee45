#!/usr/bin/env bash
# End to end on Linux: the schedule keeps its word when things go wrong.
#  1. The program is stopped (SIGSTOP) for 2 s across the target second of a
#     shut down and continued: logind's PowerOff arrives once, at most 2.5 s
#     after the target second began.
#  2. A running count of 50 s is changed to 10 by typing "1" and "0" half a
#     second apart: the shut down comes once, about 10 s after the typing
#     paused, and not within 3 s of the "1".
#  3. A shut down 62 s ahead is announced a minute before by a balloon; a
#     click on the balloon shows the hidden window. Screenshot of the balloon.
#
# Usage: schedule_trust_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else .)
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly UNIT_SECONDS=2 # index of "秒" in the unit list
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5
readonly STOP_LEAD=6      # part 1: seconds from Start to the target
readonly STOP_SECONDS=2   # part 1: how long the program stands still
readonly LATE_LIMIT=2.5   # part 1: PowerOff at most this long after the target second began
readonly TYPED_FROM=50    # part 2: the count before the change
readonly WARNING_LEAD=62  # part 3: seconds from Start to the target

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program"
shots=$(desktop_shots_folder "${2:-}") || exit 1

desktop_start --logind
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
desktop_launch dormivo "$WINDOW_TIMEOUT" "$program"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" \
    desktop_has_tray_icon "$DORMIVO_PID"

# The times logind logged PowerOff, one a line.
power_offs() { awk '$2 == "PowerOff" { print $1 }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_off_count() { power_offs | wc -l; }
power_offs_reach() { (($(power_off_count) >= $1)); }
# Sleeps until the wall clock's fraction of a second is FRACTION.
sleep_to_fraction() {
    awk -v now="$EPOCHREALTIME" -v f="$1" 'BEGIN { d = f - (now - int(now)); if (d < 0) d += 1; printf "%.3f", d }' |
        xargs sleep
}
# "开始(&S)" and "停止(&O)"; the button acts on the release.
press_start() { desktop_point "$window" 73 393 && xdotool click 1; }
press_stop() { desktop_point "$window" 195 393 && xdotool click 1; }

# --- 1. stopped for 2 s across the target second -----------------------------
desktop_set_count_task "$DORMIVO_PID" "$window" "$STOP_LEAD" "$UNIT_SECONDS"
desktop_point "$window" 73 393
# Start a fifth into a second, so the target second is known to the second.
sleep_to_fraction 0.2
pressed=$(desktop_now)
xdotool click 1
released=$(desktop_now)
target_second=$(awk -v r="$released" -v n="$STOP_LEAD" 'BEGIN { printf "%d", int(r + n) }')
[[ $(awk -v p="$pressed" -v n="$STOP_LEAD" 'BEGIN { printf "%d", int(p + n) }') == "$target_second" ]] ||
    desktop_fail "Start took too long to know the target second ($pressed .. $released)"
# Stand still from half a second before the target second to 1.5 s after it began.
sleep "$(awk -v t="$target_second" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.3f", t - 0.5 - now }')"
kill -STOP "$DORMIVO_PID" || desktop_fail "cannot stop the program"
stopped=$(desktop_now)
sleep "$STOP_SECONDS"
kill -CONT "$DORMIVO_PID" || desktop_fail "cannot continue the program"
continued=$(desktop_now)
desktop_log "stopped $stopped .. $continued across the target second $target_second"
awk -v s="$stopped" -v c="$continued" -v t="$target_second" 'BEGIN { exit !(s < t && c > t + 1) }' ||
    desktop_fail "the stop did not span the whole target second"
desktop_wait_for 5 "logind's PowerOff did not arrive after the stop" power_offs_reach 1
sleep 1.5 # a second request would come within this
(($(power_off_count) == 1)) || desktop_fail "PowerOff came $(power_off_count) times after the stop"
late=$(awk -v l="$(power_offs | head -n 1)" -v t="$target_second" 'BEGIN { printf "%.3f", l - t }')
desktop_log "PowerOff $late s after the target second began (resumed $(awk -v c="$continued" -v t="$target_second" 'BEGIN { printf "%.3f", c - t }') s after)"
awk -v l="$late" -v m="$LATE_LIMIT" 'BEGIN { exit !(l >= 1 && l <= m) }' ||
    desktop_fail "PowerOff $late s after the target second began, not within 1 .. $LATE_LIMIT s"

# --- 2. a running count changed by typing ------------------------------------
desktop_set_count_task "$DORMIVO_PID" "$window" "$TYPED_FROM" "$UNIT_SECONDS"
press_start
started=$(desktop_now)
sleep 2
# Into the count field, empty it, then "1" and, half a second later, "0".
desktop_click "$window" 54 198
desktop_keys End shift+Home Delete
xdotool type "1"
typed_one=$(desktop_now)
sleep 0.5
xdotool type "0"
typed_zero=$(desktop_now)
desktop_log "Start at $started; \"1\" at $typed_one, \"0\" at $typed_zero"
desktop_wait_for 16 "no PowerOff after the count was changed to 10" power_offs_reach 2
sleep 1.5
(($(power_off_count) == 2)) || desktop_fail "PowerOff came $(($(power_off_count) - 1)) times after the typed change"
second=$(power_offs | sed -n 2p)
after_one=$(awk -v l="$second" -v t="$typed_one" 'BEGIN { printf "%.3f", l - t }')
after_zero=$(awk -v l="$second" -v t="$typed_zero" 'BEGIN { printf "%.3f", l - t }')
desktop_log "PowerOff $after_zero s after the \"0\" ($after_one s after the \"1\")"
awk -v a="$after_one" 'BEGIN { exit !(a > 3) }' ||
    desktop_fail "PowerOff within 3 s of the \"1\": the half-typed count moved the task"
# The typing commits after a 1.5 s pause, 10 s from then; a count acts in the
# second that holds its target, so up to a second before it.
awk -v z="$after_zero" 'BEGIN { exit !(z >= 10.5 && z <= 12.5) }' ||
    desktop_fail "PowerOff $after_zero s after the \"0\", not about 10 s after the change was committed"

# --- 3. the warning a minute ahead, and its click ----------------------------
desktop_set_count_task "$DORMIVO_PID" "$window" "$WARNING_LEAD" "$UNIT_SECONDS"
press_start
started=$(desktop_now)
desktop_close_by_wm "$window" 5 # hidden to the tray
# The start and hiding balloons last a second at most; the warning comes on
# the first tick with 60 s or less left, 2 s after Start.
sleep "$(awk -v t="$started" -v now="$EPOCHREALTIME" 'BEGIN { d = t + 1.3 - now; printf "%.3f", (d > 0 ? d : 0) }')"
before=$(desktop_program_windows "$DORMIVO_PID")
balloon=$(desktop_wait_popup "$DORMIVO_PID" "$before") || desktop_fail "no warning balloon"
came=$(desktop_now)
desktop_log "a balloon $(awk -v c="$came" -v t="$started" 'BEGIN { printf "%.2f", c - t }') s after Start"
sleep 0.5 # let it paint
balloon_box=$(desktop_geometry "$balloon")
read -r bx by bw bh <<<"$balloon_box"
read -r _ icon_box <<<"$(desktop_tray_icon "$DORMIVO_PID")"
# The balloon together with the tray icon it points at.
crop=$(desktop_crop_around "$icon_box" "$balloon_box")
import -window root -crop "$crop" +repage "$shots/dormivo-warning-balloon.png" ||
    desktop_fail "no screenshot of the warning balloon"
sleep "$(awk -v c="$came" -v now="$EPOCHREALTIME" 'BEGIN { d = c + 9 - now; printf "%.3f", (d > 0 ? d : 0) }')"
[[ $(desktop_map_state "$balloon") == IsViewable ]] ||
    desktop_fail "the warning balloon was gone within 9 s"
desktop_log "warning balloon $balloon (${bw}x$bh at $bx,$by) still shown 9 s after it came"
xdotool mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
shown=""
for ((i = 0; i < 100; i++)); do
    shown=$(desktop_find_window "$DORMIVO_PID")
    [[ -n $shown ]] && break
    sleep 0.05
done
[[ -n $shown ]] || desktop_fail "a click on the warning balloon did not show the window"
window=$shown
desktop_log "the click on the balloon showed the window $window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
press_stop
sleep 1
(($(power_off_count) == 2)) || desktop_fail "the warned task was carried out in spite of Stop"

desktop_terminate "$DORMIVO_PID" "$EXIT_TIMEOUT"
echo "PASS: stopped 2 s across the target: PowerOff once, $late s after the target second began;" \
    "count 50 -> \"1\",\"0\": PowerOff once, $after_zero s after the \"0\" ($after_one s after the \"1\");" \
    "warning balloon shown 9 s and more, its click shows the window ($shots/dormivo-warning-balloon.png)"
