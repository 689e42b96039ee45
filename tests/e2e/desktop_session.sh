# shellcheck shell=bash
# Sourced by the end-to-end test and the start-up bench; not run by itself.
#
# A private desktop for driving the program from outside: two D-Bus daemons
# of our own (a "system" and a "session" bus, no service activation), the
# logind mock of python3-dbusmock on the system one, Xvfb on a free display,
# openbox and trayer. The bus addresses and DISPLAY are exported before any
# X client starts, so nothing reaches the machine's own buses or display.
# Every process started here is recorded and stopped by desktop_stop, which
# the caller registers as its EXIT trap.

# Debian's interpreter: python3-dbusmock is installed for it, not for the
# python3 that may come first on PATH.
readonly DESKTOP_PYTHON=/usr/bin/python3
readonly DESKTOP_SCREEN=1024x768x24

DESKTOP_DIR=""        # temporary folder: sockets, logs, configuration
DESKTOP_PIDS=()       # every process started here, in start order
DESKTOP_NAMES=()      # their names, for messages
DESKTOP_KEEP_DIR=0    # set to 1 to keep the folder (logs) after the run

desktop_log() { printf '[%(%T)T] %s\n' -1 "$*" >&2; }

# Ends the run with a message (the EXIT trap then cleans up).
desktop_fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Seconds since the epoch with microseconds, from bash itself (no process).
desktop_now() { printf '%s' "$EPOCHREALTIME"; }

# The commands and modules a private desktop needs; prints what is missing.
desktop_missing_tools() {
    local tool
    local -a missing=()
    for tool in Xvfb openbox trayer xdotool xwininfo xprop dbus-daemon dbus-send import; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [[ ! -x $DESKTOP_PYTHON ]] || ! "$DESKTOP_PYTHON" -c 'import dbusmock' 2>/dev/null; then
        missing+=("python3-dbusmock for $DESKTOP_PYTHON")
    fi
    if [[ $(fc-list 2>/dev/null) != *WenQuanYi* ]]; then
        missing+=("a CJK font (fonts-wqy-microhei)")
    fi
    printf '%s\n' "${missing[@]}"
}

# desktop_skip_without_tools [TOOL...]: ends the run as skipped (status 77)
# when a tool of the desktop, or one of TOOL, is missing.
# shellcheck disable=SC2120 # the tools beyond the desktop's are optional
desktop_skip_without_tools() {
    local missing tool
    missing=$(desktop_missing_tools)
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=${missing:+$'\n'}$tool
    done
    [[ -z $missing ]] && return 0
    printf 'SKIP: missing %s\n' "$(paste -sd, <<<"$missing")" >&2
    echo "Install them with: bash scripts/install-deps.sh --test" >&2
    exit 77
}

# desktop_begin PROGRAM [TOOL...]: what every end-to-end script does first:
# skipped (77) without the desktop's tools or a TOOL, failed without the
# program, the desktop stopped at the end (its folder kept with
# DORMIVO_E2E_KEEP=1).
desktop_begin() {
    local program=$1
    shift
    DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
    desktop_skip_without_tools "$@"
    [[ -x $program ]] || desktop_fail "no program at $program"
    trap desktop_stop EXIT
    trap 'exit 130' INT TERM HUP
}

# desktop_shots_folder [FOLDER]: the folder screenshots go to, created, as
# an absolute path: DORMIVO_E2E_SCREENSHOTS, else FOLDER, else here. Use as
# shots=$(desktop_shots_folder "${2:-}") || exit 1
desktop_shots_folder() {
    local shots=${DORMIVO_E2E_SCREENSHOTS:-${1:-.}}
    mkdir -p "$shots" || desktop_fail "cannot create the screenshot folder $shots"
    (cd "$shots" && pwd)
}

# desktop_spawn NAME COMMAND...: runs COMMAND in the background with its
# output in $DESKTOP_DIR/NAME.log and records its process id in DESKTOP_PID.
desktop_spawn() {
    local name=$1
    shift
    "$@" </dev/null >"$DESKTOP_DIR/$name.log" 2>&1 &
    DESKTOP_PID=$!
    DESKTOP_PIDS+=("$DESKTOP_PID")
    DESKTOP_NAMES+=("$name")
}

# desktop_alive PID: the process still runs (and is not a zombie).
desktop_alive() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z ]]
}

# desktop_wait_for SECONDS WHAT COMMAND...: runs COMMAND every 20 ms until it
# succeeds; otherwise fails the run with "WHAT within SECONDS s". Its words
# are expanded once, by the caller: a condition that must be looked at anew
# each time belongs in a function.
desktop_wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline
    deadline=$(awk -v now="$EPOCHREALTIME" -v s="$seconds" 'BEGIN { printf "%.6f", now + s }')
    until "$@"; do
        if awk -v now="$EPOCHREALTIME" -v d="$deadline" 'BEGIN { exit !(now > d) }'; then
            desktop_fail "$what within $seconds s"
        fi
        sleep 0.02
    done
}

# Stops every recorded process, newest first: SIGTERM, then SIGKILL after
# two seconds. Prints the logs of a failed run unless they are kept.
desktop_stop() {
    local status=$?
    local i pid waited
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${DESKTOP_PIDS[i]}
        desktop_alive "$pid" || continue
        kill -TERM "$pid" 2>/dev/null
        for ((waited = 0; waited < 100; waited++)); do
            desktop_alive "$pid" || break
            sleep 0.02
        done
        if desktop_alive "$pid"; then
            desktop_log "${DESKTOP_NAMES[i]} ($pid) ignored SIGTERM: killing it"
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
    DESKTOP_PIDS=()
    if [[ -n $DESKTOP_DIR && -d $DESKTOP_DIR ]]; then
        if ((status != 0)); then
            local log
            for log in "$DESKTOP_DIR"/*.log; do
                [[ -s $log ]] || continue
                printf -- '--- %s (last lines)\n' "${log##*/}" >&2
                tail -n 20 "$log" >&2
            done
        fi
        if ((DESKTOP_KEEP_DIR)); then
            desktop_log "logs kept in $DESKTOP_DIR"
        else
            rm -rf -- "$DESKTOP_DIR"
        fi
    fi
    return "$status"
}

# Creates the temporary folder and the per-user folders the programs see:
# nothing is read from or written to the real home's configuration.
desktop_prepare() {
    DESKTOP_DIR=$(mktemp -d "${TMPDIR:-/tmp}/dormivo-desktop.XXXXXX")
    mkdir -p "$DESKTOP_DIR"/{config,cache,data,runtime}
    chmod 700 "$DESKTOP_DIR/runtime"
    export XDG_CONFIG_HOME=$DESKTOP_DIR/config
    export XDG_CACHE_HOME=$DESKTOP_DIR/cache
    export XDG_DATA_HOME=$DESKTOP_DIR/data
    export XDG_RUNTIME_DIR=$DESKTOP_DIR/runtime
    # A UTF-8 locale: xdotool matches the Chinese texts only under one.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    # Our session is the mock's, found by process id; never one from outside.
    unset XDG_SESSION_ID XDG_CURRENT_DESKTOP DESKTOP_SESSION
    unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    export QT_QPA_PLATFORM=xcb
}

# desktop_bus_has_owner ADDRESS NAME
# (Matches on captured text, not through "| grep -q": with pipefail an early
# grep exit can fail the pipeline.)
desktop_bus_has_owner() {
    [[ $(dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null) == *true* ]]
}

# desktop_start_bus NAME: a daemon listening on $DESKTOP_DIR/NAME_bus, its
# address in DESKTOP_BUS_ADDRESS.
desktop_start_bus() {
    local name=$1 socket=$DESKTOP_DIR/${1}_bus
    # No <servicedir>: a call to a name nobody owns fails at once instead of
    # starting a service installed on the machine.
    cat >"$DESKTOP_DIR/$name.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    DESKTOP_BUS_ADDRESS=unix:path=$socket
    desktop_spawn "dbus-$name" dbus-daemon --config-file="$DESKTOP_DIR/$name.conf" --nofork
    desktop_wait_for 10 "the private $name bus did not start" \
        desktop_bus_has_owner "$DESKTOP_BUS_ADDRESS" org.freedesktop.DBus
}

# Both buses, exported for every process started afterwards.
desktop_start_buses() {
    desktop_start_bus system
    export DBUS_SYSTEM_BUS_ADDRESS=$DESKTOP_BUS_ADDRESS
    desktop_start_bus session
    export DBUS_SESSION_BUS_ADDRESS=$DESKTOP_BUS_ADDRESS
}

# A call on the mock's control interface; arguments in dbus-send's notation.
desktop_logind_control() {
    local method=$1
    shift
    dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply=literal \
        --dest=org.freedesktop.login1 /org/freedesktop/login1 \
        "org.freedesktop.DBus.Mock.$method" "$@" >/dev/null
}

# The one session of logind's mock; the program finds it by its process id.
readonly DESKTOP_SESSION_ID=c1

# logind's mock with its call log in DESKTOP_LOGIND_LOG, and one active
# session, DESKTOP_SESSION_ID, that logind counts every process in (the
# template lacks GetSessionByPID).
desktop_start_logind() {
    [[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
        desktop_fail "refusing to start the logind mock outside the private system bus"
    DESKTOP_LOGIND_LOG=$DESKTOP_DIR/logind-calls.txt
    desktop_spawn logind-mock "$DESKTOP_PYTHON" -m dbusmock --system --template logind \
        --logfile "$DESKTOP_LOGIND_LOG"
    desktop_wait_for 15 "the logind mock did not own org.freedesktop.login1" \
        desktop_bus_has_owner "$DBUS_SYSTEM_BUS_ADDRESS" org.freedesktop.login1
    desktop_logind_control AddSession "string:$DESKTOP_SESSION_ID" string:seat0 "uint32:$(id -u)" \
        "string:$(id -un)" boolean:true ||
        desktop_fail "the logind mock refused AddSession"
    desktop_logind_control AddMethod string: string:GetSessionByPID string:u string:o \
        "string:ret = dbus.ObjectPath('/org/freedesktop/login1/session/$DESKTOP_SESSION_ID')" ||
        desktop_fail "the logind mock refused AddMethod GetSessionByPID"
}

# The desktop's notification service: python3-dbusmock's notification
# daemon on the private session bus, its calls logged in
# DESKTOP_NOTIFY_LOG ("<time> Notify "app" id "icon" "title" "text" [...]
# {...} timeout"). With CAPABILITIES (space separated, e.g. "body actions")
# it advertises those instead of its default ones, which have no buttons.
# Its id in DESKTOP_NOTIFY_PID.
desktop_start_notifications() {
    [[ $DBUS_SESSION_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
        desktop_fail "refusing to start the notification mock outside the private session bus"
    DESKTOP_NOTIFY_LOG=$DESKTOP_DIR/notification-calls.txt
    local -a parameters=()
    [[ -n ${1:-} ]] && parameters=(--parameters "{\"capabilities\": \"$1\"}")
    desktop_spawn notification-mock "$DESKTOP_PYTHON" -m dbusmock --template notification_daemon \
        "${parameters[@]}" --logfile "$DESKTOP_NOTIFY_LOG"
    DESKTOP_NOTIFY_PID=$DESKTOP_PID
    desktop_wait_for 15 "the notification mock did not own org.freedesktop.Notifications" \
        desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.Notifications
}

desktop_display_ready() { [[ -s $DESKTOP_DIR/display ]] && xprop -root >/dev/null 2>&1; }
# openbox names itself on the root window before it has taken over the
# windows already there, and a window mapped in between may never be
# mapped; the client list comes last.
desktop_wm_ready() { [[ $(xprop -root _NET_CLIENT_LIST 2>/dev/null) == *'window id'* ]]; }

# trayer's panel, the window tray icons are embedded in.
desktop_tray_panel() { xdotool search --onlyvisible --classname '^panel$' 2>/dev/null | head -n 1; }
desktop_tray_ready() { [[ -n $(desktop_tray_panel) ]]; }

# Xvfb on a display it picks itself, openbox (Alt+F4 and the title bar's
# close button close, a click into a window focuses it; no binding may take
# a plain click away from the windows) and, unless --without-tray, trayer at
# the top right.
desktop_start_x() {
    # -displayfd: the server picks a free display and writes its number.
    # -noreset: otherwise the server resets when its last client leaves (the
    # readiness probe below), and a client connecting meanwhile is refused.
    # shellcheck disable=SC2016 # expanded by the inner shell
    desktop_spawn xvfb bash -c 'exec Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset \
        3>"$2"' xvfb "$DESKTOP_SCREEN" "$DESKTOP_DIR/display"
    desktop_wait_for 10 "Xvfb did not report its display" test -s "$DESKTOP_DIR/display"
    DISPLAY=:$(<"$DESKTOP_DIR/display")
    export DISPLAY
    desktop_wait_for 10 "Xvfb did not accept clients on $DISPLAY" desktop_display_ready

    cat >"$DESKTOP_DIR/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
    desktop_spawn openbox openbox --sm-disable --config-file "$DESKTOP_DIR/openbox.xml"
    desktop_wait_for 10 "openbox did not take over $DISPLAY" desktop_wm_ready

    # --without-tray: a desktop whose tray is not an XEmbed one (or none).
    [[ ${1:-} == --without-tray ]] && return 0
    desktop_spawn trayer trayer --edge top --align right --widthtype request --height 24 \
        --SetDockType true --transparent false
    desktop_wait_for 20 "trayer's panel did not appear" desktop_tray_ready
}

# desktop_start --logind | --without-logind: the whole desktop, with or
# without the logind mock.
desktop_start() {
    [[ $1 == --logind || $1 == --without-logind ]] || desktop_fail "desktop_start $1?"
    desktop_prepare
    desktop_start_buses
    [[ $1 == --logind ]] && desktop_start_logind
    desktop_start_x
    desktop_log "desktop ready: DISPLAY=$DISPLAY, buses and logs in $DESKTOP_DIR"
}

# desktop_faketime_library: the path of libfaketime's library for
# LD_PRELOAD (a program's faked wall clock); fails the test without it.
desktop_faketime_library() {
    local library
    library=$(compgen -G '/usr/lib/*/faketime/libfaketimeMT.so.1' | head -n 1)
    [[ -n $library ]] || desktop_fail "no libfaketimeMT.so.1 (package libfaketime)"
    printf '%s' "$library"
}

# --- the program's window ----------------------------------------------------

readonly DORMIVO_CAPTION='Dormivo 2009'
# The title: the caption, with "(演示)" after it in a dry run.
readonly DORMIVO_TITLE_PATTERN='^Dormivo 2009( \(演示\))?$'
readonly DORMIVO_CLIENT_HEIGHT=436

# desktop_find_window PID: the visible top-level window of PID captioned
# "Dormivo 2009" (window ids change with each hide and show: search again).
desktop_find_window() {
    xdotool search --all --onlyvisible --pid "$1" --name "$DORMIVO_TITLE_PATTERN" 2>/dev/null |
        head -n 1
}

# desktop_map_state WINDOW: IsViewable, IsUnMapped, IsUnviewable, or Gone.
desktop_map_state() {
    local state
    state=$(xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}')
    printf '%s' "${state:-Gone}"
}

desktop_not_viewable() { [[ $(desktop_map_state "$1") != IsViewable ]]; }

# desktop_geometry WINDOW: "X Y W H", its absolute position and its size.
desktop_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }'
}

# desktop_crop_around "X Y W H" "X Y W H": the crop (WxH+X+Y, for import)
# of the box holding both rectangles, with a margin, inside the screen.
desktop_crop_around() {
    awk -v a="$1" -v b="$2" -v screen="$DESKTOP_SCREEN" '
    function min(p, q) { return p < q ? p : q } function max(p, q) { return p > q ? p : q }
    BEGIN {
        split(a, r, " "); split(b, t, " "); split(screen, s, "x"); m = 8
        x0 = max(0, min(r[1], t[1]) - m); y0 = max(0, min(r[2], t[2]) - m)
        x1 = min(s[1], max(r[1] + r[3], t[1] + t[3]) + m)
        y1 = min(s[2], max(r[2] + r[4], t[2] + t[4]) + m)
        printf "%dx%d+%d+%d", x1 - x0, y1 - y0, x0, y0
    }'
}

# desktop_menu_bar_height WINDOW: the window holds the menu bar above the
# client area, whose height is fixed.
desktop_menu_bar_height() {
    local height
    height=$(xwininfo -id "$1" | awk '/^  Height:/ {print $2}')
    ((height >= DORMIVO_CLIENT_HEIGHT)) ||
        desktop_fail "window $1 is $height px high, less than the client area's $DORMIVO_CLIENT_HEIGHT"
    printf '%d' $((height - DORMIVO_CLIENT_HEIGHT))
}

# desktop_point WINDOW X Y: the pointer to client-area coordinates.
desktop_point() {
    local window=$1 x=$2 y=$3 offset
    offset=$(desktop_menu_bar_height "$window") || exit 1
    xdotool mousemove --window "$window" --sync "$x" $((y + offset))
}

# desktop_click WINDOW X Y: a left click at client-area coordinates, through
# the X test extension, as a user's.
desktop_click() {
    desktop_point "$@"
    xdotool click 1
}

# desktop_keys KEY...: key strokes to the focused window.
desktop_keys() { xdotool key --clearmodifiers --delay 30 "$@"; }

# desktop_close_by_wm WINDOW [SECONDS]: the window manager's close (Alt+F4)
# on WINDOW, waiting until it is no longer viewable. Alt+F4 goes to the
# window that has the focus, and a window just shown may not have it yet:
# once more, logged, before the close counts as failed.
desktop_close_by_wm() {
    local window=$1 seconds=${2:-3} i
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    desktop_keys alt+F4
    for ((i = 0; i < 150; i++)); do desktop_not_viewable "$window" && return 0; sleep 0.02; done
    desktop_log "Alt+F4 did not close window $window within 3 s; activating it and trying once more"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    desktop_keys alt+F4
    desktop_wait_for "$seconds" "the window manager's close did not hide window $window" \
        desktop_not_viewable "$window"
}

# desktop_program_windows PID: ids of the visible windows of PID, one a line.
desktop_program_windows() { xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null | sort; }

# desktop_wait_popup PID BEFORE: waits for a visible window of PID that is
# not in the list BEFORE (a menu or a list opening) and prints its id.
desktop_wait_popup() {
    local pid=$1 before=$2 i id
    for ((i = 0; i < 150; i++)); do
        while read -r id; do
            [[ -n $id ]] && ! grep -qx "$id" <<<"$before" && { printf '%s' "$id"; return 0; }
        done < <(desktop_program_windows "$pid")
        sleep 0.02
    done
    return 1
}

# desktop_tray_icon PID: the window of PID embedded in trayer's panel, as
# "ID X Y W H" (absolute position), or nothing.
desktop_tray_icon() {
    local pid=$1 panel line id
    panel=$(desktop_tray_panel)
    [[ -n $panel ]] || return 0
    while read -r line; do
        id=${line%% *}
        [[ $id == 0x* ]] || continue
        if [[ $(xprop -id "$id" _NET_WM_PID 2>/dev/null) == "_NET_WM_PID(CARDINAL) = $pid" ]]; then
            # "0x600006 "dormivo": (...)  22x22+0+0  +1001+1"
            awk -v id="$id" '{
                n = split($0, f, " ")
                split(f[n - 1], g, /[x+]/); split(f[n], a, "+")
                printf "%s %d %d %d %d", id, a[2], a[3], g[1], g[2]; exit
            }' <<<"$line"
            return 0
        fi
    done < <(xwininfo -tree -id "$panel" 2>/dev/null)
}

desktop_has_tray_icon() { [[ -n $(desktop_tray_icon "$1") ]]; }

# desktop_set_count_task PID WINDOW COUNT UNIT_INDEX: time-count mode, COUNT
# typed into the count field, unit UNIT_INDEX (0 minutes, 1 hours, 2
# seconds, ...) chosen from the unit list, the way a user does it. Start is
# not pressed.
desktop_set_count_task() {
    local pid=$1 window=$2 count=$3 unit=$4 before popup i downs=()
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    # "计时关机": the mode, and the focus moves on to the count field.
    desktop_click "$window" 26 164
    # Into the count field; the field drops every typed non-digit, Backspace
    # included, so empty it with Delete over a selection from Home to End.
    desktop_click "$window" 54 198
    desktop_keys End shift+Home Delete
    xdotool type --delay 30 "$count"
    # The unit list: open it with a click on the field's arrow (the field
    # takes the focus, not the list, on a click into its text), pick the
    # item with the keyboard.
    before=$(desktop_program_windows "$pid")
    desktop_click "$window" 183 198
    popup=$(desktop_wait_popup "$pid" "$before") ||
        desktop_fail "the unit list did not open on a click on the unit field's arrow"
    for ((i = 0; i < unit; i++)); do downs+=(Down); done
    desktop_keys Home "${downs[@]}" Return
    desktop_wait_for 3 "the unit list did not close" \
        desktop_not_viewable "$popup"
}

# --- starting, ending and menus ---------------------------------------------

# desktop_launch NAME TIMEOUT PROGRAM [ARGUMENT...]: starts the program (its
# output in NAME.log) and waits up to TIMEOUT seconds for its window. Sets
# DESKTOP_PID, DESKTOP_WINDOW and DESKTOP_WINDOW_SECONDS (start to window).
# shellcheck disable=SC2034 # its results are for the caller
desktop_launch() {
    local name=$1 timeout=$2 launched deadline window=""
    shift 2
    launched=$(desktop_now)
    desktop_spawn "$name" "$@"
    deadline=$(awk -v t="$launched" -v s="$timeout" 'BEGIN { printf "%.6f", t + s }')
    while [[ -z $window ]]; do
        if ! desktop_alive "$DESKTOP_PID"; then
            wait "$DESKTOP_PID"
            desktop_fail "$name ended (exit status $?) before its window \"$DORMIVO_CAPTION\" appeared"
        fi
        awk -v now="$EPOCHREALTIME" -v d="$deadline" 'BEGIN { exit !(now > d) }' &&
            desktop_fail "$name: window \"$DORMIVO_CAPTION\" not found within $timeout s"
        window=$(desktop_find_window "$DESKTOP_PID")
        [[ -n $window ]] || sleep 0.05
    done
    DESKTOP_WINDOW=$window
    DESKTOP_WINDOW_SECONDS=$(awk -v a="$launched" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
}

# desktop_terminate PID SECONDS: SIGTERM, as the session's end sends it; the
# program must be gone within SECONDS with exit status 0. Its id is dropped
# from the list desktop_stop works through.
desktop_terminate() {
    local pid=$1 seconds=$2 i status
    kill -TERM "$pid" || desktop_fail "cannot send SIGTERM to $pid"
    for ((i = 0; i < seconds * 50; i++)); do
        desktop_alive "$pid" || break
        sleep 0.02
    done
    desktop_alive "$pid" && desktop_fail "the program ($pid) still runs $seconds s after SIGTERM"
    wait "$pid"
    status=$?
    for i in "${!DESKTOP_PIDS[@]}"; do
        [[ ${DESKTOP_PIDS[i]} == "$pid" ]] && unset 'DESKTOP_PIDS[i]' 'DESKTOP_NAMES[i]'
    done
    DESKTOP_PIDS=("${DESKTOP_PIDS[@]}")
    DESKTOP_NAMES=("${DESKTOP_NAMES[@]}")
    ((status == 0)) || desktop_fail "the program ended with exit status $status on SIGTERM, not 0"
}

# Moves the pointer to the screen's bottom left corner, off every menu: a
# pointer resting on a menu would pick the item under it, and the keys
# that walk the menu would start from there.
desktop_park_pointer() {
    local height=${DESKTOP_SCREEN#*x}
    xdotool mousemove --sync 2 $((${height%%x*} - 2))
}

# desktop_open_tray_menu PID: a right click on the tray icon; sets
# DESKTOP_MENU to the menu that opened (no item active yet).
# shellcheck disable=SC2034 # its results are for the caller
desktop_open_tray_menu() {
    local pid=$1 icon before x y w h
    icon=$(desktop_tray_icon "$pid")
    [[ -n $icon ]] || desktop_fail "no tray icon of $pid in trayer's panel"
    read -r _ x y w h <<<"$icon"
    before=$(desktop_program_windows "$pid")
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 3
    DESKTOP_MENU=$(desktop_wait_popup "$pid" "$before") ||
        desktop_fail "no menu opened on a right click on the tray icon"
    desktop_park_pointer
}

# desktop_open_main_menu PID WINDOW X: a click on the menu bar at X; sets
# DESKTOP_MENU to the submenu that opened (no item active yet).
# shellcheck disable=SC2034 # its results are for the caller
desktop_open_main_menu() {
    local pid=$1 window=$2 x=$3 before offset
    offset=$(desktop_menu_bar_height "$window") || exit 1
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    before=$(desktop_program_windows "$pid")
    xdotool mousemove --window "$window" --sync "$x" $((offset / 2)) click 1
    DESKTOP_MENU=$(desktop_wait_popup "$pid" "$before") ||
        desktop_fail "no menu opened on a click on the menu bar at x=$x"
    desktop_park_pointer
}
