#!/usr/bin/env bash
# Kills the real program at random moments of its exit save and checks the
# settings file after each kill, then after a clean run.
#   scripts/soak_exit_kills.sh PROGRAM [KILLS]     default 1000 kills
# Each round: set.ini holds "old" values that the program saves differently
# ("new": a unit outside the list saves as -1, a "5" switch as 1); the
# program starts (offscreen, dry run, no D-Bus), gets SIGTERM, and SIGKILL
# after a random delay within the time a clean exit takes. The file must
# then be whole: the old bytes, the new bytes, or, since each key is written
# to the file at once, lines all whole and each of them the old or the new
# one of its key. The next, clean run must leave no temporary file behind.
# Prints the counts; exits 1 on a torn file or a temporary file left.
set -uo pipefail
program=${1:?usage: $0 PROGRAM [KILLS]}
kills=${2:-1000}

work=$(mktemp -d "${TMPDIR:-/tmp}/dormivo-kills.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen DORMIVO_DRY_RUN=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
# No bus at all: nothing of the machine's own session is reached.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-bus
unset DISPLAY WAYLAND_DISPLAY

# The folder comes from the first run: whatever the program names it.
folder=$work/none
old=$'[set]\nHour=7\nMinute=30\nCount=12\nUnit=99\nTiming=0\nTimeCount=5\nShutDown=0\nLogOff=0\nReBoot=5\nHibernation=0\nLock=0\nCloseMonitor=0\nShowHint=5\n'

# Starts the program in the background (its id in pid) and waits until it
# has set up its SIGTERM handler, then SOAK_SETTLE_SECONDS (default 0.5) for
# its window and event loop, so SIGTERM starts its orderly exit.
start_program() {
    "$program" >>"$work/program.log" 2>&1 &
    pid=$!
    local mask
    for ((i = 0; i < 3000; i++)); do
        mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [[ -n $mask ]] && (((16#$mask >> 14) & 1)) && sleep "${SOAK_SETTLE_SECONDS:-0.5}" && return 0
        sleep 0.01
    done
    echo "the program set up no SIGTERM handler within 30 s"
    exit 1
}

# SIGTERM and the wait for the end; save_seconds is the time from SIGTERM to
# the last change of set.ini.
exit_cleanly() {
    local started=$EPOCHREALTIME status
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    save_seconds=$(awk -v a="$started" -v b="$(stat -c %.6Y "$folder/set.ini" 2>/dev/null || echo 0)" \
        'BEGIN { printf "%.4f", (b > a ? b - a : 0) }')
    return "$status"
}

# The first, clean run: creates the folder and gives the new bytes.
start_program
exit_cleanly || { echo "the program ended with status $? on SIGTERM"; exit 1; }
folder=$(dirname "$(find "$XDG_CONFIG_HOME" -name set.ini | head -n 1)")
[[ -d $folder && $folder != . ]] || { echo "no set.ini after a clean run"; exit 1; }
printf '%s' "$old" >"$folder/set.ini"
start_program
exit_cleanly || { echo "the program ended with status $? on SIGTERM"; exit 1; }
new=$(cat "$folder/set.ini"; printf x)
new=${new%x}
[[ $new != "$old" ]] || { echo "the program saved the old bytes unchanged: nothing to race"; exit 1; }
# Clean exits from the old file, measured a few times: the kill delays span
# the slowest save, and half as much again.
slowest=0
for _ in 1 2 3 4 5; do
    printf '%s' "$old" >"$folder/set.ini"
    start_program
    exit_cleanly
    [[ -n ${SOAK_DEBUG:-} ]] && echo "save after ${save_seconds}s"
    slowest=$(awk -v a="$slowest" -v b="$save_seconds" 'BEGIN { print (b > a ? b : a) }')
done
echo "exit kills: the exit save ends up to ${slowest}s after SIGTERM; set.ini in $folder"

whole_mixture() {
    # Every line is the old or the new line of its key, each key once.
    awk -v old="$old" -v new="$new" '
        BEGIN { n = split(old, o, "\n"); for (i = 1; i <= n; i++) ok[o[i]] = 1
                n = split(new, w, "\n"); for (i = 1; i <= n; i++) ok[w[i]] = 1 }
        { if (!($0 in ok)) exit 1; key = $0; sub(/=.*/, "", key); if (seen[key]++) exit 1 }
    ' "$folder/set.ini" && [[ $(tail -c 1 "$folder/set.ini" | od -An -c) == *'\n'* ]]
}

report() {
    echo "exit kills: $round kills: $old_files old, $new_files new, $mixed keys partly saved" \
        "(each whole), $torn torn; a temporary file after $left_by_kill kills," \
        "$leftovers left after the next run"
}

old_files=0 new_files=0 mixed=0 torn=0 leftovers=0 left_by_kill=0
for ((round = 1; round <= kills; round++)); do
    printf '%s' "$old" >"$folder/set.ini"
    start_program
    delay=$(awk -v s="$slowest" -v r="$RANDOM$RANDOM" 'BEGIN { srand(r); printf "%.4f", rand() * s * 1.5 }')
    kill -TERM "$pid"
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    contents=$(cat "$folder/set.ini" 2>/dev/null; printf x)
    contents=${contents%x}
    if [[ $contents == "$old" ]]; then
        ((old_files++))
    elif [[ $contents == "$new" ]]; then
        ((new_files++))
    elif whole_mixture; then
        ((mixed++))
    else
        ((torn++))
        cp "$folder/set.ini" "$work/../dormivo-torn-$round.ini" 2>/dev/null
        echo "round $round: torn set.ini after SIGKILL at ${delay}s (kept as dormivo-torn-$round.ini)"
    fi
    compgen -G "$folder/.set.ini.tmp-*" >/dev/null && ((left_by_kill++))
    # The next run, clean: no temporary file may remain after it.
    start_program
    exit_cleanly
    if compgen -G "$folder/.*tmp*" >/dev/null || compgen -G "$folder/*tmp*" >/dev/null; then
        ((leftovers++))
        echo "round $round: temporary file left after the next run: $(ls -A "$folder" | paste -sd' ')"
        rm -f "$folder"/.*tmp* "$folder"/*tmp*
    fi
    ((round % 50 == 0 || round == kills)) && report
done
((torn == 0 && leftovers == 0))
