#!/usr/bin/env bash
# What the Linux program costs while it waits, and how close to its target
# second it acts, on the same private desktop as the end-to-end test (Xvfb,
# openbox, trayer, private D-Bus buses with logind's mock).
#
# Usage: bench/wakeup_bench.sh [PROGRAM]   (default: build/release/src/dormivo)
#   BENCH_RUNS=3            runs of the waiting states; median, minimum, maximum
#   BENCH_SECONDS=60        how long each waiting state is measured
#   BENCH_LATENCY_RUNS=20   short count tasks for the PowerOff latency
#   BENCH_STATES="shown hidden idle"  the waiting states to measure
#   BENCH_SETTLE=40         seconds from the start of an idle program to its measurement
#   BENCH_HIDE_SETTLE=15    seconds from closing the window to the tray to its measurement
#   BENCH_KEEP=1            keep the desktop's logs (logind's call log) afterwards
#   BENCH_FLOOR_SETTLE=10   seconds from the start of each floor program to its measurement
#
# Waiting states, each measured over BENCH_SECONDS with the dry-run back end:
#   - shown: a time-count task of 30 minutes (or longer than the measurement)
#     counts down with the window shown, started by clicks and keys;
#   - hidden: the same task with the window closed to the tray;
#   - idle: the program started with "-s" (autostart), no task.
# Each program is measured from BENCH_SETTLE s after its start, when what it
# does once at start is over: the dry-run notice's balloon closes after 10 s,
# and the toolkit ends the threads of its pool 30 s after their last job. The
# hidden state is measured from BENCH_HIDE_SETTLE s after the window closed to
# the tray, once the balloon that says so (5 s) is gone.
# Where KShutdown is installed it is measured beside it, in its own tray on
# the same desktop: idle with BENCH_KSHUTDOWN_IDLE_ARGS (default "--init", no
# window) and counting down with its window shown with
# BENCH_KSHUTDOWN_SHOWN_ARGS (default its test action, which does nothing,
# "--test" and the same count as ours in minutes).
# With the shown state, where bench/repaint_floor is built, the least a shown
# Qt window pays on the same desktop is measured beside it: woken once a
# second, and also sending a small unchanged rectangle of its image to the
# display each second, as a countdown's repaint must at the least; the end
# gives the shown medians of Dormivo (and KShutdown) as ratios to that floor's.
# For each, counted by perf over all threads, those that start or end inside
# the measurement included: CPU time, wakeups (voluntary context switches:
# each is one sleep ended) and preemptions (involuntary ones: how busy the
# machine was).
#
# PowerOff latency: BENCH_LATENCY_RUNS time-count tasks of 2 s, each started
# by a click on Start, with the logind back end on the private system bus.
# For each the mock's log gives the instants its calls arrived (milliseconds):
# CanPowerOff (the shut down asks whether it may; the program puts that
# question about two seconds ahead, so it shows as negative) and PowerOff
# itself. The latency is how far into the target second PowerOff arrived.
# Each task must ask exactly once, within its target second.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
# shellcheck source=SCRIPTDIR/bench_lib.sh
source "$here/bench_lib.sh"

runs=${BENCH_RUNS:-3}
seconds=${BENCH_SECONDS:-60}
latency_runs=${BENCH_LATENCY_RUNS:-20}
settle=${BENCH_SETTLE:-40}
floor_settle=${BENCH_FLOOR_SETTLE:-10}
hide_settle=${BENCH_HIDE_SETTLE:-15}
read -r -a states <<<"${BENCH_STATES:-shown hidden idle}"
program=${1:-$repo/build/release/src/dormivo}
for value in "$runs" "$seconds" "$latency_runs" "$settle" "$hide_settle" "$floor_settle"; do
    [[ $value =~ ^[0-9]+$ ]] ||
        desktop_fail "BENCH_RUNS, BENCH_SECONDS, BENCH_LATENCY_RUNS, BENCH_SETTLE, BENCH_HIDE_SETTLE and BENCH_FLOOR_SETTLE take whole numbers"
done
for state in "${states[@]}"; do
    [[ $state == @(shown|hidden|idle) ]] || desktop_fail "BENCH_STATES: no state \"$state\" (shown, hidden, idle)"
done
wants() { [[ " ${states[*]} " == *" $1 "* ]]; }
kshutdown=$(command -v kshutdown)
floor=$(dirname "$program")/../bench/dormivo_repaint_floor
[[ -x $floor ]] || floor=""
bench_check "$program"
bench_check_perf
DESKTOP_KEEP_DIR=${BENCH_KEEP:-0}

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

readonly UNIT_MINUTES=0 UNIT_SECONDS=2
readonly LATENCY_COUNT=2 # seconds of each short task
# Longer than the measurement, so the task never comes due.
count_minutes=$((seconds / 60 + 30))

# measure PID NAME: CPU time (ms, one decimal), wakeups and preemptions over
# the measurement, appended to the arrays cpu_NAME, wake_NAME and preempt_NAME.
measure() {
    local pid=$1 name=$2 cpu wake preempt
    desktop_alive "$pid" || desktop_fail "$name: the program is gone"
    read -r cpu wake preempt < <(cost_over "$pid" "$seconds") || desktop_fail "$name: perf counted nothing"
    desktop_alive "$pid" || desktop_fail "$name: the program ended"
    local -n cpu_list=cpu_$name wake_list=wake_$name preempt_list=preempt_$name
    cpu_list+=("$(awk -v c="$cpu" 'BEGIN { printf "%.1f", c / 1e6 }')")
    wake_list+=("$wake")
    preempt_list+=("$preempt")
    desktop_log "$name: ${cpu_list[-1]} ms CPU, $wake wakeups, $preempt preemptions in $seconds s ($(threads "$pid") threads now)"
}

power_off_lines() { grep -c ' PowerOff ' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }

desktop_start --logind
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"

# shellcheck disable=SC2034 # filled and read through name references
cpu_shown=() wake_shown=() preempt_shown=() cpu_hidden=() wake_hidden=() preempt_hidden=()
# shellcheck disable=SC2034
cpu_idle=() wake_idle=() preempt_idle=()
# shellcheck disable=SC2034
cpu_floor_wake=() wake_floor_wake=() preempt_floor_wake=()
# shellcheck disable=SC2034
cpu_floor_flush=() wake_floor_flush=() preempt_floor_flush=()
# shellcheck disable=SC2034
cpu_ks_shown=() wake_ks_shown=() preempt_ks_shown=() cpu_ks_idle=() wake_ks_idle=() preempt_ks_idle=()

# settle_from STARTED: sleeps until BENCH_SETTLE s after STARTED (desktop_now).
settle_from() {
    sleep "$(awk -v s="$1" -v now="$(desktop_now)" -v w="$settle" 'BEGIN { r = s + w - now; printf "%.2f", (r > 0 ? r : 0) }')"
}

for ((run = 1; run <= runs; run++)); do
    export XDG_CONFIG_HOME=$DESKTOP_DIR/config-$run # first start each time
    mkdir -p "$XDG_CONFIG_HOME"
    export DORMIVO_DRY_RUN=1

    if wants shown || wants hidden; then
        started=$(desktop_now)
        desktop_launch "dormivo-$run" 30 "$program"
        pid=$DESKTOP_PID window=$DESKTOP_WINDOW
        desktop_wait_for 10 "the tray icon was not embedded" desktop_has_tray_icon "$pid"
        desktop_set_count_task "$pid" "$window" "$count_minutes" "$UNIT_MINUTES"
        desktop_click "$window" 73 393 # "开始(&S)"
        desktop_park_pointer
        sleep 2
        settle_from "$started"
        wants shown && measure "$pid" shown
        if wants hidden; then
            xdotool windowactivate --sync "$window" >/dev/null 2>&1
            desktop_keys alt+F4 # closes to the tray
            desktop_wait_for 5 "the window did not hide" desktop_not_viewable "$window"
            sleep "$hide_settle"
            measure "$pid" hidden
        fi
        desktop_terminate "$pid" 5
    fi

    if wants shown && [[ -n $floor ]]; then
        for how in wake flush; do
            desktop_spawn "floor-$how-$run" "$floor" "$how"
            pid=$DESKTOP_PID
            floor_shown() { [[ -n $(desktop_program_windows "$pid") ]]; }
            desktop_wait_for 10 "the floor program showed no window" floor_shown
            sleep "$floor_settle"
            measure "$pid" "floor_$how"
            kill -TERM "$pid" && wait "$pid" 2>/dev/null # it has no orderly end of its own
        done
    fi

    if wants idle; then
        started=$(desktop_now)
        desktop_spawn "dormivo-idle-$run" "$program" -s
        pid=$DESKTOP_PID
        desktop_wait_for 10 "the tray icon was not embedded" desktop_has_tray_icon "$pid"
        settle_from "$started"
        [[ -z $(desktop_find_window "$pid") ]] || desktop_fail "the window is shown after -s"
        measure "$pid" idle
        desktop_terminate "$pid" 5
    fi
    # Request lines start with their time; the notice at start does not.
    grep -shE '^[0-9].* dry run: ' "$DESKTOP_DIR/dormivo-$run.log" "$DESKTOP_DIR/dormivo-idle-$run.log" &&
        desktop_fail "run $run: a power request was made while waiting"

    if [[ -n $kshutdown ]]; then
        export XDG_CONFIG_HOME=$DESKTOP_DIR/config-kshutdown-$run
        mkdir -p "$XDG_CONFIG_HOME"
        if wants shown; then
            read -r -a args <<<"${BENCH_KSHUTDOWN_SHOWN_ARGS:---test ${count_minutes}m}"
            started=$(desktop_now)
            desktop_spawn "kshutdown-$run" "$kshutdown" "${args[@]}"
            pid=$DESKTOP_PID
            shown_window() { [[ -n $(desktop_program_windows "$pid") ]]; }
            desktop_wait_for 30 "KShutdown showed no window" shown_window
            desktop_park_pointer
            settle_from "$started"
            measure "$pid" ks_shown
            desktop_terminate "$pid" 5
        fi
        if wants idle; then
            read -r -a args <<<"${BENCH_KSHUTDOWN_IDLE_ARGS:---init}"
            started=$(desktop_now)
            desktop_spawn "kshutdown-idle-$run" "$kshutdown" "${args[@]}"
            pid=$DESKTOP_PID
            settle_from "$started"
            measure "$pid" ks_idle
            desktop_terminate "$pid" 5
        fi
    fi
done

latency_ms=() first_ms=() late_runs=0
if ((latency_runs > 0)); then
    export XDG_CONFIG_HOME=$DESKTOP_DIR/config-latency
    mkdir -p "$XDG_CONFIG_HOME"
    unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
    desktop_launch dormivo-latency 30 "$program"
    pid=$DESKTOP_PID window=$DESKTOP_WINDOW
    desktop_set_count_task "$pid" "$window" "$LATENCY_COUNT" "$UNIT_SECONDS"
    for ((i = 1; i <= latency_runs; i++)); do
        before=$(power_off_lines)
        desktop_park_pointer # a move onto the spot the pointer is at blocks
        desktop_point "$window" 73 393
        pressed=$(desktop_now)
        xdotool click 1
        released=$(desktop_now)
        new_power_off() { (($(power_off_lines) > before)); }
        desktop_wait_for $((LATENCY_COUNT + 4)) "task $i: logind's PowerOff did not arrive" new_power_off
        sleep 1.2 # a second request would come within this
        (($(power_off_lines) == before + 1)) ||
            desktop_fail "task $i: PowerOff asked $(($(power_off_lines) - before)) times"
        logged=$(awk '$2 == "PowerOff" { t = $1 } END { print t }' "$DESKTOP_LOGIND_LOG")
        asked=$(awk '$2 == "CanPowerOff" { t = $1 } END { print t }' "$DESKTOP_LOGIND_LOG")
        # The count keeps Start's fraction of a second: the target second is
        # that of Start + LATENCY_COUNT, Start lying between press and release.
        read -r first last < <(awk -v p="$pressed" -v r="$released" -v n="$LATENCY_COUNT" \
            'BEGIN { printf "%d %d\n", int(p + n), int(r + n) }')
        second=${logged%.*}
        ((second >= first && second <= last)) ||
            desktop_fail "task $i: PowerOff at $logged, outside its target second ($first..$last)"
        latency_ms+=("$(awk -v l="$logged" -v s="$second" 'BEGIN { printf "%d", (l - s) * 1000 + 0.5 }')")
        first_ms+=("$(awk -v l="$asked" -v s="$second" 'BEGIN { printf "%d", (l - s) * 1000 + 0.5 }')")
        ((latency_ms[-1] > 5)) && ((late_runs++))
        desktop_log "task $i: CanPowerOff ${first_ms[-1]} ms, PowerOff ${latency_ms[-1]} ms into the target second"
    done
    desktop_terminate "$pid" 5
fi

echo
echo "Dormivo waiting bench, $(date -u '+%Y-%m-%d %H:%M UTC'), on $(uname -n): $runs runs of $program, $seconds s each"
echo "$(nproc) CPUs ($(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "Xvfb $DESKTOP_SCREEN, openbox, trayer; counted by perf over all threads, those that came and went included"
echo "each program measured from $settle s after its start (hidden: $hide_settle s after closing to the tray); KShutdown: ${kshutdown:-not installed}"
[[ -n $floor ]] && wants shown &&
    echo "floor: a shown Qt window woken once a second, and also flushing an unchanged 40x16 rectangle (from $floor_settle s after its start)"
# rows TITLE NAME: the three rows of one program in one state.
rows() {
    local -n cpu_values=cpu_$2 wake_values=wake_$2 preempt_values=preempt_$2
    ((${#cpu_values[@]} > 0)) || return 0
    printf '%-44s %s   %s\n' "  $1CPU time (ms)" "$(stats 1 "${cpu_values[@]}")" "${cpu_values[*]}"
    printf '%-44s %s   %s\n' "  $1wakeups" "$(stats 1 "${wake_values[@]}")" "${wake_values[*]}"
    printf '%-44s %s   %s\n' "  $1preemptions (a busy machine)" "$(stats 1 "${preempt_values[@]}")" "${preempt_values[*]}"
}
if ((runs > 0)); then
    printf '%-44s %10s %10s %10s   %s\n' "" median min max runs
    for state in "${states[@]}"; do
        [[ $state == shown ]] && echo "task counting down, window shown"
        [[ $state == hidden ]] && echo "task counting down, window hidden"
        [[ $state == idle ]] && echo "no task, window hidden (-s)"
        rows "" "$state"
        [[ $state == hidden ]] || rows "KShutdown " "ks_$state"
        if [[ $state == shown ]]; then
            rows "floor, woken, " floor_wake
            rows "floor, flushed, " floor_flush
        fi
    done
fi
# ratio_row TITLE NAME: the medians of NAME's CPU time and wakeups as ratios
# to those of the floor that flushes (what a shown countdown pays at the least).
ratio_row() {
    local -n cpu_values=cpu_$2 wake_values=wake_$2
    ((${#cpu_values[@]} > 0 && ${#cpu_floor_flush[@]} > 0)) || return 0
    local cpu floor_cpu wake floor_wake
    read -r cpu _ < <(stats 1 "${cpu_values[@]}")
    read -r floor_cpu _ < <(stats 1 "${cpu_floor_flush[@]}")
    read -r wake _ < <(stats 1 "${wake_values[@]}")
    read -r floor_wake _ < <(stats 1 "${wake_floor_flush[@]}")
    awk -v t="$1" -v c="$cpu" -v fc="$floor_cpu" -v w="$wake" -v fw="$floor_wake" 'BEGIN {
        printf "%-44s %9.2fx %9.2fx\n", t, (fc > 0 ? c / fc : 0), (fw > 0 ? w / fw : 0) }'
}
if ((runs > 0)) && wants shown && ((${#cpu_floor_flush[@]} > 0)); then
    echo
    echo "window shown, against the floor that flushes (medians of this run)"
    printf '%-44s %10s %10s\n' "" "CPU time" wakeups
    ratio_row "  Dormivo" shown
    ratio_row "  KShutdown" ks_shown
    ratio_row "  floor, woken only" floor_wake
fi
if ((latency_runs > 0)); then
    echo
    echo "Arrival at logind after the target second began (ms), $latency_runs tasks of $LATENCY_COUNT s:"
    echo "  CanPowerOff: ${first_ms[*]}"
    echo "  PowerOff:    ${latency_ms[*]}"
    printf '%-44s %10s %10s %10s\n' "" median min max
    printf '%-44s %s\n' "  CanPowerOff (asked ahead)" "$(stats 1 "${first_ms[@]}")"
    printf '%-44s %s\n' "  PowerOff" "$(stats 1 "${latency_ms[@]}")"
    printf '  PowerOff over 5 ms: %d of %d; each task asked once\n' "$late_runs" "$latency_runs"
fi
