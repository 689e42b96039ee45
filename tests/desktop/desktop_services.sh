# shellcheck shell=bash
# Sourced by the Wayland and tray tests after tests/e2e/desktop_session.sh:
# a headless Wayland compositor, and the desktop's own D-Bus services on the
# private session bus (a GNOME-style monitor interface, an accessibility
# bus, a StatusNotifierItem host), all recorded for desktop_stop.

DESKTOP_DBUS_TOOL=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/desktop_dbus.py
readonly DESKTOP_DBUS_TOOL

# desktop_services_missing: prints what these tests need and lack.
desktop_services_missing() {
    local tool
    for tool in weston dbus-daemon dbus-send; do
        command -v "$tool" >/dev/null 2>&1 || echo "$tool"
    done
    compgen -G '/usr/lib/*/libweston-*/headless-backend.so' >/dev/null || echo "weston's headless back end"
    "$DESKTOP_PYTHON" -c 'import dbus, dbusmock, gi' 2>/dev/null || echo "python3-dbus and python3-dbusmock"
    compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
        echo "Qt's Wayland platform (qt6-wayland)"
}

desktop_services_skip_without_tools() {
    local missing
    missing=$(desktop_services_missing)
    [[ -z $missing ]] && return 0
    printf 'SKIP: missing %s\n' "$(paste -sd, <<<"$missing")" >&2
    echo "Install them with: bash scripts/install-deps.sh --test" >&2
    exit 77
}

desktop_dbus() { DESKTOP_DIR=$DESKTOP_DIR "$DESKTOP_PYTHON" "$DESKTOP_DBUS_TOOL" "$@"; }

desktop_wayland_ready() { [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && grep -q 'launching' "$DESKTOP_DIR/weston.log"; }

# weston with its headless back end and the desktop shell, on a socket of
# its own in the private runtime folder; X is out of reach (no DISPLAY).
desktop_start_wayland() {
    unset DISPLAY
    export WAYLAND_DISPLAY=dormivo-wayland-$$
    export QT_QPA_PLATFORM=wayland
    desktop_spawn weston weston --backend=headless-backend.so --shell=desktop-shell.so \
        --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1024 --height=768
    desktop_wait_for 15 "weston did not open $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" desktop_wayland_ready
}

# GNOME's display configuration, mocked: monitor power through its
# PowerSaveMode property; every Set is a line in DESKTOP_MUTTER_LOG.
desktop_start_mutter() {
    [[ $DBUS_SESSION_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
        desktop_fail "refusing to start the display mock outside the private session bus"
    DESKTOP_MUTTER_LOG=$DESKTOP_DIR/mutter-calls.txt
    desktop_spawn mutter-mock "$DESKTOP_PYTHON" -m dbusmock org.gnome.Mutter.DisplayConfig \
        /org/gnome/Mutter/DisplayConfig org.gnome.Mutter.DisplayConfig --logfile "$DESKTOP_MUTTER_LOG"
    desktop_wait_for 15 "the display mock did not own org.gnome.Mutter.DisplayConfig" \
        desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.gnome.Mutter.DisplayConfig
    dbus-send --bus="$DBUS_SESSION_BUS_ADDRESS" --print-reply=literal \
        --dest=org.gnome.Mutter.DisplayConfig /org/gnome/Mutter/DisplayConfig \
        org.freedesktop.DBus.Mock.AddProperty string:org.gnome.Mutter.DisplayConfig \
        string:PowerSaveMode variant:int32:0 >/dev/null ||
        desktop_fail "the display mock refused AddProperty PowerSaveMode"
}

# The accessibility bus is the private session bus: the program's widgets
# can be found and pressed there, as a screen reader does.
desktop_start_accessibility() {
    desktop_spawn a11y-bus env DESKTOP_DIR="$DESKTOP_DIR" "$DESKTOP_PYTHON" "$DESKTOP_DBUS_TOOL" a11y-bus
    desktop_wait_for 15 "the accessibility bus mock did not own org.a11y.Bus" \
        desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# A tray of the StatusNotifierItem kind; its records in DESKTOP_SNI_LOG.
desktop_start_sni_host() {
    DESKTOP_SNI_LOG=$DESKTOP_DIR/sni-records.jsonl
    desktop_spawn sni-host env DESKTOP_DIR="$DESKTOP_DIR" "$DESKTOP_PYTHON" "$DESKTOP_DBUS_TOOL" \
        sni-watcher "$DESKTOP_SNI_LOG"
    desktop_wait_for 15 "the tray host did not own org.kde.StatusNotifierWatcher" \
        desktop_bus_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.kde.StatusNotifierWatcher
}

# desktop_a11y_showing PID ROLE NAME: PID's object of that role and name is
# on screen.
desktop_a11y_showing() { [[ $(desktop_dbus a11y-find "$@" 2>/dev/null) == *'"showing"'* ]]; }
# desktop_a11y_present PID ROLE NAME: the program has such an object at all.
desktop_a11y_present() { desktop_dbus a11y-find "$@" >/dev/null 2>&1; }

# desktop_write_settings TEXT: the program's set.ini, before it starts.
desktop_write_settings() {
    mkdir -p "$XDG_CONFIG_HOME/dormivo"
    printf '%s' "$1" >"$XDG_CONFIG_HOME/dormivo/set.ini"
}
