#!/usr/bin/env bash
# End to end on Linux: the program's own balloon (no notification service
# runs) stays on screen for at least the 5 s README promises, counted from
# the moment it is seen, in every one of several runs. Each run closes the
# window to the tray, which shows the balloon "Dormivo仍在运行：", times it
# from the first look that finds it viewable to the first that does not,
# and brings the window back with a click on the tray icon. The times are
# the X server's own: its map and unmap of the balloon's window, seen by an
# xev on the root window, each line stamped as it comes.
#
# Usage: own_balloon_test.sh PROGRAM [LOG_FOLDER]
#   DORMIVO_E2E_RUNS    runs (default 5)
#   DORMIVO_E2E_KEEP=1  keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly RUNS=${DORMIVO_E2E_RUNS:-5}
readonly SHORTEST=5.0

program=${1:?usage: $0 PROGRAM [LOG_FOLDER]}
desktop_begin "$program"

desktop_start --without-logind
export DORMIVO_DRY_RUN=1 # nothing here asks for power
desktop_launch dormivo 20 "$program"
PID=$DESKTOP_PID
desktop_wait_for 10 "the tray icon was not embedded in trayer's panel" desktop_has_tray_icon "$PID"

# Every map and unmap below the root window, as "TIME Map|Unmap WINDOW".
readonly MAP_LOG=$DESKTOP_DIR/maps.txt
# shellcheck disable=SC2016 # expanded by the inner shell
desktop_spawn xev bash -c 'stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
    case $line in
    MapNotify*) kind=Map ;;
    UnmapNotify*) kind=Unmap ;;
    *"event 0x"*", window 0x"*)
        [[ -n ${kind:-} ]] || continue
        window=${line#*, window }
        printf "%s %s %s\n" "$EPOCHREALTIME" "$kind" "${window%%,*}" >>"$1"
        kind="" ;;
    esac
done' xev "$MAP_LOG"
sleep 0.5

# map_time KIND WINDOW: when the server last mapped or unmapped it.
map_time() { awk -v k="$1" -v w="$(printf '0x%x' "$2")" '$2 == k && $3 == w { t = $1 } END { print t }' "$MAP_LOG"; }

window_viewable() {
    local window
    window=$(desktop_find_window "$PID")
    [[ -n $window ]]
}

shortest=""
for ((run = 1; run <= RUNS; run++)); do
    desktop_wait_for 5 "run $run: the window is not shown" window_viewable
    window=$(desktop_find_window "$PID")
    before=$(desktop_program_windows "$PID")
    desktop_close_by_wm "$window" # closes to the tray, with the balloon
    balloon=$(desktop_wait_popup "$PID" "$before") || desktop_fail "run $run: no balloon on close"
    while [[ $(desktop_map_state "$balloon") == IsViewable ]]; do sleep 0.05; done
    sleep 0.2
    seen=$(map_time Map "$balloon")
    gone=$(map_time Unmap "$balloon")
    [[ -n $seen && -n $gone ]] || desktop_fail "run $run: the balloon's map and unmap were not seen"
    lasted=$(awk -v a="$seen" -v b="$gone" 'BEGIN { printf "%.2f", b - a }')
    desktop_log "run $run: the balloon was on screen for $lasted s"
    awk -v l="$lasted" -v s="$SHORTEST" 'BEGIN { exit !(l >= s) }' ||
        desktop_fail "run $run: the balloon was on screen for $lasted s, less than $SHORTEST s"
    [[ -z $shortest ]] || awk -v l="$lasted" -v s="$shortest" 'BEGIN { exit !(l < s) }' &&
        shortest=$lasted
    read -r _ x y w h <<<"$(desktop_tray_icon "$PID")"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
done
desktop_terminate "$PID" 5
echo "PASS: the program's own balloon stayed on screen for at least $SHORTEST s in $RUNS of $RUNS runs (shortest $shortest s)"
