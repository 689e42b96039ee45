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

# cpu_ticks PID: utime + stime from /proc/PID/stat, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat") || return 1
    # The name in field 2 may hold blanks.
    awk '{ print $12 + $13 }' <<<"${stat##*) }"
}

# cpu_ns PID: time on a CPU of all the process's threads, in nanoseconds
# (the first field of each thread's schedstat; finer than clock ticks).
cpu_ns() {
    cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { if (NR) print s; else exit 1 }'
}

# wakeups PID: voluntary context switches of all the process's threads: each
# is a sleep the thread went into and woke from.
wakeups() {
    cat "/proc/$1/task/"*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches:/ { s += $2; n++ } END { if (n) print s; else exit 1 }'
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
