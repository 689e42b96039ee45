# shellcheck shell=bash
# Sourced by the bench scripts: the private desktop, what they read of a
# running process and how they sum up runs. Not run by itself.

bench_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../tests/e2e/desktop_session.sh
source "$bench_repo/tests/e2e/desktop_session.sh"

# bench_check PROGRAM: the program is built and the desktop's tools are there.
bench_check() {
    [[ -x $1 ]] ||
        desktop_fail "no program at $1 (cmake --preset release && cmake --build --preset release)"
    local missing
    missing=$(desktop_missing_tools)
    [[ -z $missing ]] ||
        desktop_fail "missing $(paste -sd, <<<"$missing"): bash scripts/install-deps.sh --test"
}

# bench_check_perf: perf can count the program's threads, the tracepoint of
# context switches included (it needs root or kernel.perf_event_paranoid -1).
bench_check_perf() {
    command -v perf >/dev/null || desktop_fail "perf is missing: bash scripts/install-deps.sh --test"
    perf stat -e sched:sched_switch true >/dev/null 2>&1 ||
        desktop_fail "perf cannot count sched:sched_switch here (run as root, or set kernel.perf_event_paranoid to -1)"
}

# cost_over PID SECONDS: what the process spends over the next SECONDS, as
# "CPU_NS WAKEUPS PREEMPTIONS": time on a CPU, voluntary context switches
# (each is a sleep the thread went into and woke from) and involuntary ones
# (the thread was runnable and something else got the CPU: a busy machine).
# perf counts every thread: those there at the start, those started meanwhile
# (they inherit the counters) and those that end meanwhile (their counts stay
# with the process), which per-thread files in /proc cannot do: a thread that
# ends inside the window takes its figures with it. A preempted switch-out
# has the state 0 (runnable); any other is a sleep. A process that never ran
# in the window (it slept throughout) has its counters "<not counted>": zero.
cost_over() {
    local out
    out=$(perf stat -x, -e task-clock -e context-switches -e sched:sched_switch --filter 'prev_state != 0' \
        -p "$1" -- sleep "$2" 2>&1 >/dev/null) || return 1
    awk -F, '
        $1 == "<not counted>" { $1 = 0 }
        $3 == "task-clock" { cpu = $1 }
        $3 == "context-switches" { all = $1 }
        $3 == "sched:sched_switch" { slept = $1 }
        END {
            if (cpu !~ /^[0-9.]+$/ || all !~ /^[0-9]+$/ || slept !~ /^[0-9]+$/) exit 1
            printf "%d %d %d\n", cpu * 1e6, slept, all - slept
        }' <<<"$out"
}

# threads PID: how many threads the process has.
threads() { awk '/^Threads:/ { print $2 }' "/proc/$1/status"; }

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# stats SCALE VALUE...: median, minimum and maximum of the values divided by SCALE.
stats() {
    local scale=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v s="$scale" '
        { v[NR] = $1 / s }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%10.1f %10.1f %10.1f", m, v[1], v[NR]
        }'
}
