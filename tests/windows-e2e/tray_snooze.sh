#!/usr/bin/env bash
# The tray menu's "推迟 10 分钟" under Wine: the item is in the menu only
# while the warning before a shut down is pending (the menu is one item
# taller then), and choosing it moves the running task's target 600 s later
# (read with --status); after that no warning is pending and the item goes.
# A screenshot of the menu with the item goes to the screenshot folder.
#
# Usage: tray_snooze.sh DORMIVO_EXE [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_KEEP=1  keep the work folder (Wine prefix, logs) after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

readonly SCREEN_W=1024 SCREEN_H=768
readonly COUNT_SECONDS=80 # the warning comes 60 s before: 20 s after the start
program=${1:?usage: $0 DORMIVO_EXE [SCREENSHOT_FOLDER]}
shots=${DORMIVO_E2E_SCREENSHOTS:-${2:-}}
LOG_TAG=windows-snooze
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
on_fail() {
    [[ -n ${work:-} && -f $work/dormivo.err ]] && sed 's/^/  program stderr: /' "$work/dormivo.err" >&2
}

for tool in wine wineserver Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null 2>&1 || { log "SKIP: missing $tool"; exit 77; }
done
[[ -f $program ]] || fail "no program at $program"
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d /tmp/dormivo-windows-snooze.XXXXXX)
[[ -n $shots ]] || shots=$work
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
start_wine_session "$SCREEN_W" "$SCREEN_H"
# Every start in one Wine desktop, whose taskbar holds the notification
# area: the verbs' starts reach the program's window.
in_desktop() { wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$@"; }

verb() { out=$(in_desktop "$program" "$@" </dev/null 2>>"$work/verbs.err" | tr -d '\r'); }
target_of() { # the running task's target in seconds since the epoch
    verb --status
    date -d "$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["target"])' "$out")" +%s ||
        fail "no target in the status: $out"
}

DORMIVO_DRY_RUN=1 in_desktop "$program" </dev/null >"$work/dormivo.out" 2>"$work/dormivo.err" &
has_main_window() { [[ -n $(xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null) ]]; }
wait_for 40 "the window \"Dormivo 2009 (演示)\" did not appear" has_main_window

open_menu() { open_tray_menu "$SCREEN_W" "$SCREEN_H"; }
close_menu() { xdotool key Escape; sleep 0.5; }

verb --in ${COUNT_SECONDS}s
started=$(date +%s)
target=$(target_of)
open_menu
plain_h=$menu_h
close_menu
log "no warning yet: tray menu ${menu_w}x${menu_h}"

# The warning is pending from 60 s before the target on.
sleep $((target - 60 - $(date +%s) + 2))
open_menu
((menu_h > plain_h)) || fail "the tray menu did not grow while the warning is pending (${menu_h} px)"
shot_x=$((menu_x - 160)) shot_y=$((menu_y - 16))
import -window root -crop "$((SCREEN_W - shot_x))x$((SCREEN_H - shot_y))+${shot_x}+${shot_y}" +repage \
    "$shots/windows-tray-menu-snooze.png" || fail "no screenshot of the menu"
# From the top: 打开, 开始, 停止, then 推迟 10 分钟 (separators are skipped).
xdotool key --delay 150 Down Down Down Down Return
sleep 1
snoozed=$(target_of)
((snoozed == target + 600)) || fail "the snooze moved the target from $target to $snoozed, not 600 s"
log "warning pending: tray menu ${menu_w}x${menu_h}; the snooze moved the target by 600 s"

open_menu
((menu_h == plain_h)) || fail "after the snooze the tray menu is ${menu_h} px high, not ${plain_h}"
close_menu
grep -q 'dry run: power off' "$work/dormivo.err" && fail "the shut down ran at the old target"
log "PASS (started $started, target $target, then $snoozed)"
