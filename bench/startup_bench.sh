#!/usr/bin/env bash
# Start-up and idle cost of the Linux program, on the same private desktop
# as the end-to-end test (Xvfb, openbox, trayer, private D-Bus buses) with
# the dry-run power back end, so nothing is ever requested of the system.
#
# Usage: bench/startup_bench.sh [PROGRAM]   (default: build/release/src/dormivo)
#   BENCH_RUNS=5         runs; the table shows median, minimum and maximum
#   BENCH_SECONDS=60     how long the CPU time is measured while a task counts down
#   BENCH_IDLE_SECONDS=2 wait after the window is mapped before reading memory
#
# Each run starts the program with a fresh configuration folder and measures:
#   - launch to mapped: from just before the program is started until the
#     window manager maps the frame holding its window "Dormivo 2009", which
#     makes the window viewable. An `xev` on the root window reports the
#     reparenting and mapping events as they happen and each line is stamped
#     on arrival ($EPOCHREALTIME, microseconds), so nothing polls the display
#     while the program starts; the stamp trails the event by the time the
#     two small processes take to pass it on (about a millisecond when idle,
#     more on a loaded machine).
#   - resident memory: VmRSS from /proc/PID/status BENCH_IDLE_SECONDS after
#     the window is mapped, and again at the end of the countdown.
#   - CPU time: of all threads, counted by perf (those that start or end
#     meanwhile included) over BENCH_SECONDS, while a time-count task of
#     30 minutes (or longer than the measurement), started by clicks and keys
#     as a user does, counts down in the status bar.
# In each run, where bench/repaint_floor is built, the bare Qt window
# (`dormivo_repaint_floor wake`) is started first and measured the same way
# (launch to mapped, resident memory), and KShutdown too where it is
# installed (its window as it starts, its own configuration folder); the end
# shows Dormivo's medians and KShutdown's as ratios to the floor's.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
# shellcheck source=SCRIPTDIR/bench_lib.sh
source "$here/bench_lib.sh"

runs=${BENCH_RUNS:-5}
seconds=${BENCH_SECONDS:-60}
idle_seconds=${BENCH_IDLE_SECONDS:-2}
program=${1:-$repo/build/release/src/dormivo}
for value in "$runs" "$seconds" "$idle_seconds"; do
    [[ $value =~ ^[1-9][0-9]*$ ]] || desktop_fail "BENCH_RUNS, BENCH_SECONDS and BENCH_IDLE_SECONDS take whole numbers above 0"
done
bench_check "$program"
bench_check_perf

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

# Longer than the measurement, so the task never comes due.
count_minutes=$((seconds / 60 + 30))


# The watcher of top-level windows: xev's output, each line stamped with the
# time it arrived. xev itself is the recorded process; the stamping reader
# ends with it.
start_map_watcher() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    desktop_spawn map-watcher bash -c '
        exec > >(while IFS= read -r line; do printf "%s %s\n" "$EPOCHREALTIME" "$line"; done)
        exec stdbuf -oL xev -root -event substructure'
    MAP_LOG=$DESKTOP_DIR/map-watcher.log
    # xev prints nothing until an event comes; a second is ample for it to
    # connect and select the events, and a run whose map it missed fails.
    sleep 1
}
# frames_mapped_since T: a frame was mapped on the root after time T.
frames_mapped_since() {
    awk -v t="$1" '$1 >= t && / MapNotify event/ { found = 1; exit } END { exit !found }' "$MAP_LOG"
}
# mapped_at WINDOW T: when the frame WINDOW was reparented into after T was
# mapped (the window became viewable then), or nothing.
mapped_at() {
    awk -v t="$1" -v w="$(printf '0x%x' "$2")" '
        $1 < t { next }
        frame == "" && index($0, " window " w ", parent ") {
            for (i = 1; i <= NF; i++) if ($i == "parent") frame = $(i + 1)
            sub(/,$/, "", frame)
            next
        }
        frame != "" && index($0, " window " frame ", override ") { print $1; exit }
    ' "$MAP_LOG"
}
# The status bar's picture: it changes every second while a task counts down.
status_bar_digest() {
    local offset
    offset=$(desktop_menu_bar_height "$1") || return 1
    import -window "$1" -crop "268x19+0+$((417 + offset))" png:- 2>/dev/null | md5sum
}

desktop_start --without-logind
export DORMIVO_DRY_RUN=1
start_map_watcher

# launch_mapped NAME FIND COMMAND...: starts COMMAND and waits (30 s at most)
# for its window, which the function FIND (given the process id) names; sets
# pid and window, and mapped to the milliseconds from launch to its frame
# being mapped.
launch_mapped() {
    local name=$1 find=$2 launched at i
    shift 2
    launched=$EPOCHREALTIME
    desktop_spawn "$name" "$@"
    pid=$DESKTOP_PID
    # Only the watcher's file is looked at until a frame is mapped.
    window=""
    for ((i = 0; i < 1500; i++)); do
        desktop_alive "$pid" || desktop_fail "$name: the program ended before its window appeared"
        frames_mapped_since "$launched" && window=$("$find" "$pid")
        [[ -n $window ]] && break
        sleep 0.02
    done
    [[ -n $window ]] || desktop_fail "$name: no window within 30 s"
    at=$(mapped_at "$launched" "$window")
    [[ -n $at ]] || desktop_fail "$name: the watcher saw no frame mapped for window $window"
    mapped=$(awk -v a="$launched" -v b="$at" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
}
first_window() { desktop_program_windows "$1" | head -n 1; }
# stop_program NAME PID: SIGTERM, and it ends within 5 s.
stop_program() {
    local i
    kill -TERM "$2"
    for ((i = 0; i < 250; i++)); do
        desktop_alive "$2" || break
        sleep 0.02
    done
    desktop_alive "$2" && desktop_fail "$1: still runs 5 s after SIGTERM"
    wait "$2" 2>/dev/null
}

floor=$(dirname "$program")/../bench/dormivo_repaint_floor
[[ -x $floor ]] || floor=""
kshutdown=$(command -v kshutdown)
mapped_ms=() rss_idle=() rss_after=() cpu_ms=()
floor_mapped_ms=() floor_rss=() ks_mapped_ms=() ks_rss=()
for ((run = 1; run <= runs; run++)); do
    export XDG_CONFIG_HOME=$DESKTOP_DIR/config-$run # first start each time
    mkdir -p "$XDG_CONFIG_HOME"

    # The floor first: a bare Qt window, started and measured the same way.
    if [[ -n $floor ]]; then
        launch_mapped "floor-$run" first_window "$floor" wake
        floor_mapped_ms+=("$mapped")
        sleep "$idle_seconds"
        floor_rss+=("$(rss_kib "$pid")")
        kill -TERM "$pid" && wait "$pid" 2>/dev/null # it has no orderly end of its own
    fi
    if [[ -n $kshutdown ]]; then
        launch_mapped "kshutdown-$run" first_window env XDG_CONFIG_HOME="$DESKTOP_DIR/config-kshutdown-$run" "$kshutdown"
        ks_mapped_ms+=("$mapped")
        sleep "$idle_seconds"
        ks_rss+=("$(rss_kib "$pid")")
        stop_program "KShutdown, run $run" "$pid"
    fi

    launch_mapped "dormivo-$run" desktop_find_window "$program"
    mapped_ms+=("$mapped")

    sleep "$idle_seconds"
    rss_idle+=("$(rss_kib "$pid")")

    desktop_set_count_task "$pid" "$window" "$count_minutes" 0 # "分钟"
    desktop_click "$window" 73 393                      # "开始(&S)"
    sleep 0.5
    before=$(status_bar_digest "$window")
    sleep 1.2
    [[ $(status_bar_digest "$window") != "$before" ]] ||
        desktop_fail "run $run: the status bar does not count down after Start"

    read -r cpu_ns _ < <(cost_over "$pid" "$seconds") || desktop_fail "run $run: perf counted nothing"
    desktop_alive "$pid" || desktop_fail "run $run: the program ended during the countdown"
    cpu_ms+=("$(awk -v c="$cpu_ns" 'BEGIN { printf "%.1f", c / 1e6 }')")
    rss_after+=("$(rss_kib "$pid")")
    # Request lines start with their time; the notice at start does not.
    if grep -qE '^[0-9].* dry run: ' "$DESKTOP_DIR/dormivo-$run.log"; then
        desktop_fail "run $run: a power request was made during the countdown"
    fi

    stop_program "run $run" "$pid"
    printf 'run %d/%d: mapped after %s ms, %s KiB idle, %s ms CPU in %s s\n' "$run" "$runs" \
        "${mapped_ms[-1]}" "${rss_idle[-1]}" "${cpu_ms[-1]}" "$seconds" >&2
done


share=()
for value in "${cpu_ms[@]}"; do share+=("$(awk -v c="$value" -v s="$seconds" 'BEGIN { print c / (s * 10) }')"); done

echo
echo "Dormivo start-up bench, $(date -u '+%Y-%m-%d %H:%M UTC'), on $(uname -n): $runs runs of $program"
echo "$(nproc) CPUs ($(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "Xvfb $DESKTOP_SCREEN, openbox, trayer; dry-run back end"
printf '%-44s %10s %10s %10s\n' "" median min max
printf '%-44s %s\n' "launch to window mapped (ms)" "$(stats 1 "${mapped_ms[@]}")"
printf '%-44s %s\n' "resident memory ${idle_seconds} s after mapping (MiB)" "$(stats 1024 "${rss_idle[@]}")"
printf '%-44s %s\n' "CPU time over ${seconds} s of countdown (ms)" "$(stats 1 "${cpu_ms[@]}")"
printf '%-44s %s\n' "  share of one CPU (%)" "$(stats 1 "${share[@]}")"
printf '%-44s %s\n' "resident memory after the countdown (MiB)" "$(stats 1024 "${rss_after[@]}")"
# median VALUE...
median() { stats 1 "$@" | awk '{ print $1 }'; }
# ratio_row TITLE VALUES_NAME FLOOR_NAME: the medians and their ratio.
ratio_row() {
    local -n values=$2 floor_values=$3
    ((${#values[@]} > 0 && ${#floor_values[@]} > 0)) || return 0
    awk -v t="$1" -v a="$(median "${values[@]}")" -v b="$(median "${floor_values[@]}")" \
        'BEGIN { printf "%-44s %10.1f %10.1f %9.2fx\n", t, a, b, (b > 0 ? a / b : 0) }'
}
if [[ -n $floor ]]; then
    echo
    echo "against the floor ($floor wake: a bare Qt window, started the same way in each run)"
    printf '%-44s %10s %10s %10s\n' "medians" program floor ratio
    ratio_row "launch to window mapped (ms)" mapped_ms floor_mapped_ms
    ratio_row "resident memory (KiB)" rss_idle floor_rss
    ratio_row "KShutdown: launch to window mapped (ms)" ks_mapped_ms floor_mapped_ms
    ratio_row "KShutdown: resident memory (KiB)" ks_rss floor_rss
fi
((${#ks_mapped_ms[@]} > 0)) || echo "KShutdown: not installed"
