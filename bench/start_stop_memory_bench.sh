#!/usr/bin/env bash
# Whether the Linux program's memory stays flat while tasks are started and
# stopped from outside, on the same private desktop as the end-to-end test
# (Xvfb, openbox, trayer, private D-Bus buses) with the dry-run power back
# end and no notification service, so every Start and Stop shows the
# program's own balloon at the tray icon.
#
# Usage: bench/start_stop_memory_bench.sh [PROGRAM]   (default: build/release/src/dormivo)
#   BENCH_PAIRS=10000      StartCount+Stop pairs in all
#   BENCH_BASE_PAIRS=100   pairs before the first reading
#   BENCH_READINGS=10      readings in all, evenly spaced after the first
#   BENCH_TOLERANCE=1      how far (%) the last reading may lie above the first
#
# One client (Debian's python3 with its dbus module, one connection) calls
# StartCount("1h", "shutdown") and Stop() on io.dormivo.Dormivo1 in turn,
# each waiting for its reply. At each reading the client pauses, the program
# is left a second to settle, and its VmRSS is read from /proc. The bench
# fails when the last reading exceeds the first by more than the tolerance.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
# shellcheck source=SCRIPTDIR/bench_lib.sh
source "$here/bench_lib.sh"

pairs=${BENCH_PAIRS:-10000}
base=${BENCH_BASE_PAIRS:-100}
readings=${BENCH_READINGS:-10}
tolerance=${BENCH_TOLERANCE:-1}
program=${1:-$repo/build/release/src/dormivo}
for value in "$pairs" "$base" "$readings"; do
    [[ $value =~ ^[1-9][0-9]*$ ]] || desktop_fail "BENCH_PAIRS, BENCH_BASE_PAIRS and BENCH_READINGS take whole numbers above 0"
done
((pairs > base)) || desktop_fail "BENCH_PAIRS must exceed BENCH_BASE_PAIRS"
bench_check "$program"
trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_start --without-logind
export DORMIVO_DRY_RUN=1 # nothing is asked of the system
desktop_launch dormivo 30 "$program"
PID=$DESKTOP_PID
desktop_wait_for 20 "the program did not own io.dormivo.Dormivo" \
    desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" io.dormivo.Dormivo
desktop_close_by_wm "$DESKTOP_WINDOW" # to the tray, as it waits most of the time

# The client reads a count of pairs per line on its standard input, makes
# them, and answers "done" on its standard output.
coproc CLIENT {
    exec "$DESKTOP_PYTHON" -u -c '
import sys, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
control = dbus.Interface(bus.get_object("io.dormivo.Dormivo", "/io/dormivo/Dormivo"),
                         "io.dormivo.Dormivo1")
for line in sys.stdin:
    for _ in range(int(line)):
        control.StartCount("1h", "shutdown")
        control.Stop()
    print("done")
' "$DBUS_SESSION_BUS_ADDRESS"
}

made=0
# pairs_until N: the client makes pairs until N are made in all.
pairs_until() {
    echo $(($1 - made)) >&"${CLIENT[1]}"
    local answer
    if ! read -r -t 3600 answer <&"${CLIENT[0]}" || [[ $answer != "done" ]]; then
        desktop_fail "the client stopped after $made pairs"
    fi
    made=$1
    desktop_alive "$PID" || desktop_fail "the program ended after $made pairs"
}

printf '%8s  %9s  %s\n' pairs "RSS (KiB)" "change from the first"
started=$(desktop_now)
first=""
for ((i = 0; i < readings; i++)); do
    target=$((i == 0 ? base : base + (pairs - base) * i / (readings - 1)))
    ((readings == 1)) && target=$pairs
    pairs_until "$target"
    sleep 1
    rss=$(rss_kib "$PID")
    [[ -n $first ]] || first=$rss
    printf '%8d  %9d  %+.2f %%\n' "$made" "$rss" "$(awk -v a="$first" -v b="$rss" 'BEGIN { print (b - a) * 100 / a }')"
done
took=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
# The client's input closed: it ends.
eval "exec ${CLIENT[1]}>&-"
change=$(awk -v a="$first" -v b="$rss" 'BEGIN { printf "%.2f", (b - a) * 100 / a }')
echo "$made pairs in $took s: RSS $first KiB after $base pairs, $rss KiB after $made ($change %)"
awk -v c="$change" -v t="$tolerance" 'BEGIN { exit !(c <= t) }' ||
    desktop_fail "RSS grew $change % from $base to $made pairs (more than $tolerance %)"
