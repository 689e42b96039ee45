#!/usr/bin/env bash
# The program in a Wayland session: weston's headless back end, Qt's Wayland
# platform, no X server, private D-Bus buses with logind's mock, a GNOME-style
# display interface and an accessibility bus; no tray host. Through the
# accessibility interface, as a screen reader would, it checks that:
#  - the window "Dormivo 2009" comes up on the Wayland display, and its
#    status line reads the startup text; nothing waits for an X11 tray (no
#    "QObject::connect" warning on standard error);
#  - a time-count shut down started with "开始(S)" reaches logind as PowerOff;
#  - a time-count "关闭显示器" turns the monitor off through the desktop's
#    D-Bus interface (PowerSaveMode 3), X11 being out of reach;
#  - started with -s (to the tray) where there is no tray, the window is
#    minimized, not hidden: it stays reachable;
#  - SIGTERM ends the program with status 0.
# Usage: wayland_session_test.sh PROGRAM
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"
# shellcheck source=SCRIPTDIR/desktop_services.sh
source "$here/desktop_services.sh"

readonly COUNT_SECONDS=2
readonly WINDOW_TIMEOUT=30

program=${1:?usage: $0 PROGRAM}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
desktop_services_skip_without_tools
[[ -x $program ]] || desktop_fail "no program at $program"

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_prepare
desktop_start_buses
desktop_start_logind
desktop_start_mutter
desktop_start_accessibility
desktop_start_wayland
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus
desktop_log "weston on $WAYLAND_DISPLAY, buses and logs in $DESKTOP_DIR"

# A time-count task of COUNT_SECONDS seconds, without questions.
task_settings() {
    printf '[set]\nHour=0\nMinute=0\nCount=%d\nUnit=2\nTiming=0\nTimeCount=1\n' "$COUNT_SECONDS"
    printf 'ShutDown=%d\nLogOff=0\nReBoot=0\nHibernation=0\nLock=0\nCloseMonitor=%d\nShowHint=0\n' "$@"
}

# launch ARGUMENT...: the program, on Wayland only; its id in PROGRAM_PID.
launch() {
    desktop_spawn dormivo "$program" "$@"
    PROGRAM_PID=$DESKTOP_PID
    desktop_wait_for "$WINDOW_TIMEOUT" "the window did not come up on Wayland" \
        desktop_a11y_present "$PROGRAM_PID" frame "$DORMIVO_CAPTION"
}

# --- 1. the window, and a shut down through logind --------------------------
desktop_write_settings "$(task_settings 1 0)"
launch
desktop_wait_for 10 "the window is not showing" \
    desktop_a11y_showing "$PROGRAM_PID" frame "$DORMIVO_CAPTION"
grep -q 'wayland' <(tr '\0' '\n' <"/proc/$PROGRAM_PID/environ") ||
    desktop_fail "the program does not run with the Wayland platform"
desktop_log "window \"$DORMIVO_CAPTION\" showing on Wayland"
# No tray here: nothing waits for one (Qt would warn of a signal Wayland lacks).
if grep -n 'QObject::connect\|systemTrayWindowChanged' "$DESKTOP_DIR/dormivo.log"; then
    desktop_fail "the program printed a failed connection at start (above)"
fi
# The status line draws itself; a screen reader still reads its text.
desktop_dbus a11y-find "$PROGRAM_PID" "status bar" "Dormivo : 一款快速小巧,简单易用的关机软件." ||
    desktop_fail "a screen reader cannot read the status line"

desktop_dbus a11y-press "$PROGRAM_PID" "push button" "开始(S)" ||
    desktop_fail "could not press 开始(S)"
power_off_logged() { grep -q ' PowerOff ' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
desktop_wait_for $((COUNT_SECONDS + 5)) "logind's PowerOff did not arrive" power_off_logged
desktop_log "PowerOff reached logind: $(grep ' PowerOff ' "$DESKTOP_LOGIND_LOG")"
desktop_terminate "$PROGRAM_PID" 10

# --- 2. monitor off through the desktop's interface -------------------------
desktop_write_settings "$(task_settings 0 1)"
launch
desktop_dbus a11y-press "$PROGRAM_PID" "push button" "开始(S)" ||
    desktop_fail "could not press 开始(S)"
monitor_off_logged() { grep -q 'PowerSaveMode 3' "$DESKTOP_MUTTER_LOG" 2>/dev/null; }
desktop_wait_for $((COUNT_SECONDS + 5)) "the monitor was not turned off through the desktop" \
    monitor_off_logged
desktop_log "monitor off: $(grep 'PowerSaveMode' "$DESKTOP_MUTTER_LOG")"
desktop_terminate "$PROGRAM_PID" 10

requests=$(grep -cE ' (PowerOff|Reboot|Halt|Suspend|Hibernate|LockSession|TerminateSession) ' \
    "$DESKTOP_LOGIND_LOG")
((requests == 1)) || desktop_fail "expected one power request, logind got $requests: $(cat "$DESKTOP_LOGIND_LOG")"

# --- 3. to the tray where there is none: minimized, never lost --------------
launch -s
sleep 1 # a window that hides itself would be gone by now
desktop_a11y_present "$PROGRAM_PID" frame "$DORMIVO_CAPTION" ||
    desktop_fail "started with -s and no tray, the window was hidden: nothing to come back through"
desktop_log "started with -s: $(desktop_dbus a11y-find "$PROGRAM_PID" frame "$DORMIVO_CAPTION")"
desktop_terminate "$PROGRAM_PID" 10
desktop_log "passed"
