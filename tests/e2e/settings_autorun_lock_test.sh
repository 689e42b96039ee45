#!/usr/bin/env bash
# End to end on Linux, on the private desktop of desktop_session.sh: what a
# user's input leaves behind, driven from outside as a user drives it.
#
# The program runs from its own copy, which is replaced under the first run
# as a package upgrade does; the settings and the autostart entry must still
# be named after the path the program started from.
# First run, on fresh folders: typing into the hour field keeps only the
# digits; "自动运行" in the main menu writes the autostart entry; the tray
# menu's one-key lock asks first and asks logind to lock our session only
# when the answer is Yes; SIGTERM saves the settings file, and only then.
# Second run on the same folders: the settings come back (the exit saves them
# again, unchanged) and so does the autorun mark (the same menu item now
# turns autorun off and removes the entry).
#
# Usage: settings_autorun_lock_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   DORMIVO_E2E_SCREENSHOTS  screenshot folder (else the argument, else .)
#   DORMIVO_E2E_KEEP=1       keep the logs and sockets folder after the run
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly WINDOW_TIMEOUT=20 # seconds for the window to appear
readonly EXIT_TIMEOUT=5    # seconds for the program to end on SIGTERM
readonly MENU_BAR_OPTIONS_X=20 # "选项", the menu bar's first entry

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program" desktop-file-validate
shots=$(desktop_shots_folder "${2:-}") || exit 1

test_start=$(desktop_now)
desktop_start --logind
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$DESKTOP_DIR/"* ]] ||
    desktop_fail "the system bus is not the private one: $DBUS_SYSTEM_BUS_ADDRESS"
unset DORMIVO_DRY_RUN # the logind back end, on the private system bus

# The program runs from a copy of its own, which the test can replace.
built_program=$(realpath "$program")
mkdir -p "$DESKTOP_DIR/bin" && cp "$built_program" "$DESKTOP_DIR/bin/" ||
    desktop_fail "cannot copy the program to $DESKTOP_DIR/bin"
program=$DESKTOP_DIR/bin/${built_program##*/}
# The program names its settings folder and autostart entry after its own
# file, as the system reports it (symbolic links resolved).
executable=$(realpath "$program")
base=${executable##*/}
base=${base%.*}

settings_folder=$XDG_CONFIG_HOME/$base
settings_file=$settings_folder/set.ini
autostart_folder=$XDG_CONFIG_HOME/autostart
autostart_file=$autostart_folder/$base.desktop
[[ ! -e $settings_folder && ! -e $autostart_folder ]] ||
    desktop_fail "the configuration folder $XDG_CONFIG_HOME is not fresh"

# --- helpers ------------------------------------------------------------------

# start_program NAME: the program, its window and its tray icon; sets PID and
# WINDOW.
start_program() {
    desktop_launch "$1" "$WINDOW_TIMEOUT" "$program"
    PID=$DESKTOP_PID
    WINDOW=$DESKTOP_WINDOW
    desktop_log "$1: window $WINDOW up after $DESKTOP_WINDOW_SECONDS s"
    desktop_wait_for 10 "$1: the tray icon was not embedded in trayer's panel" \
        desktop_has_tray_icon "$PID"
}

# toggle_autorun: "选项" → "自动运行" in the main menu. The keys walk
# "关机模式", "关机类型" and, past the separator, "自动运行".
toggle_autorun() {
    desktop_open_main_menu "$PID" "$WINDOW" "$MENU_BAR_OPTIONS_X"
    local menu=$DESKTOP_MENU
    desktop_keys Down Down Down Return
    desktop_wait_for 3 "the menu \"选项\" did not close after \"自动运行\"" \
        desktop_not_viewable "$menu"
}

question_box() {
    xdotool search --all --onlyvisible --pid "$PID" --name '^确认$' 2>/dev/null | head -n 1
}
question_box_open() { [[ -n $(question_box) ]]; }
question_box_closed() { [[ -z $(question_box) ]]; }

# ask_one_key_lock: tray menu → "一键关机" → "锁定/切换用户"; waits for the
# question box "确认" and sets BOX to it.
ask_one_key_lock() {
    local menu submenu before
    desktop_open_tray_menu "$PID"
    menu=$DESKTOP_MENU
    # "打开", "开始", "停止", "选项", "一键关机" (separators are skipped); Right
    # opens the submenu on its first item, "关机"; four more reach the lock.
    desktop_keys Down Down Down Down Down
    before=$(desktop_program_windows "$PID")
    desktop_keys Right
    submenu=$(desktop_wait_popup "$PID" "$before") ||
        desktop_fail "the tray submenu \"一键关机\" did not open"
    desktop_keys Down Down Down Down Return
    desktop_wait_for 5 "no question box \"确认\" after \"锁定/切换用户\" in the tray menu" \
        question_box_open
    desktop_wait_for 3 "the tray menu stayed open under the question box" \
        desktop_not_viewable "$menu"
    desktop_not_viewable "$submenu" || desktop_fail "the tray submenu stayed open under the question box"
    BOX=$(question_box)
    xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 ||
        desktop_fail "the question box $BOX cannot be activated"
}

autostart_entry_gone() { [[ ! -e $autostart_file ]]; }

# logged METHOD: how many calls of METHOD logind's mock logged.
logged() { grep -c " $1 " "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
lock_logged() { [[ $(logged LockSession) -ge 1 ]]; }

# The Desktop Entry form of the Exec line's program: quoted, with ", `, $
# and \ escaped inside the quotes, % doubled, then \ doubled once more by
# the rules for string values.
exec_program() {
    printf '"%s"' "$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')"
}

# The settings file the first run must leave: a new file, "[set]" and the
# keys in write order, CR LF line ends; the first-run defaults but the hour.
expected_settings=$DESKTOP_DIR/expected-set.ini
printf '%s\r\n' '[set]' Hour=7 Minute=0 Count=1 Unit=0 Timing=1 TimeCount=0 ShutDown=1 \
    ReBoot=0 LogOff=0 Hibernation=0 Lock=0 CloseMonitor=0 Sleep=0 ShowHint=1 >"$expected_settings"

check_settings_file() {
    local when=$1 files
    [[ -f $settings_file ]] || desktop_fail "$when: no settings file $settings_file"
    cmp -s "$settings_file" "$expected_settings" ||
        desktop_fail "$when: $settings_file is not the expected file; it holds (cat -A):
$(cat -A "$settings_file")
expected:
$(cat -A "$expected_settings")"
    # Written by replacing the file: no temporary file may be left beside it.
    files=$(ls -A "$settings_folder")
    [[ $files == set.ini ]] || desktop_fail "$when: $settings_folder holds more than set.ini: $files"
}

# --- 1. first run: the hour field takes digits only ---------------------------
start_program dormivo-first-run
# A package upgrade: a new file renamed over the running program's. From now
# on the system reports the running program's path with " (deleted)".
cp "$built_program" "$executable.new" && mv -f "$executable.new" "$executable" ||
    desktop_fail "cannot replace $executable"
running_path=$(readlink "/proc/$PID/exe")
[[ $running_path == "$executable (deleted)" ]] ||
    desktop_fail "the running program's path is '$running_path' after the replace, not '$executable (deleted)'"
desktop_log "replaced $executable under the running program"
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
# Into the hour field's text ("0" at first start; timing mode already, so
# the focus stays there). The field drops every typed non-digit, Backspace
# included: empty it with Delete over a selection from End to Home.
desktop_click "$WINDOW" 100 80
desktop_keys End shift+Home Delete
xdotool type --delay 30 a7
desktop_keys BackSpace # filtered too: the 7 stays
desktop_log "typed \"a\", \"7\" and Backspace into the hour field"

# --- 2. autorun from the main menu writes the autostart entry -----------------
toggle_autorun
desktop_wait_for 3 "no autostart entry $autostart_file after \"自动运行\"" test -f "$autostart_file"
exec_line=$(grep '^Exec=' "$autostart_file")
expected_exec="Exec=$(exec_program "$executable") -s"
[[ $exec_line == "$expected_exec" ]] ||
    desktop_fail "the autostart entry's Exec line is '$exec_line', not '$expected_exec'"
grep -qxF "Path=${executable%/*}/" "$autostart_file" ||
    desktop_fail "the autostart entry's Path is not the program's folder: $(cat "$autostart_file")"
grep -qxF "Comment=Dormivo2009" "$autostart_file" ||
    desktop_fail "the autostart entry's Comment is not Dormivo2009: $(cat "$autostart_file")"
validation=$(desktop-file-validate "$autostart_file" 2>&1) ||
    desktop_fail "desktop-file-validate rejects $autostart_file: $validation
$(cat "$autostart_file")"
[[ -z $validation ]] || desktop_log "desktop-file-validate: $validation"
desktop_log "autostart entry written: $exec_line"

# --- 3. the one-key lock from the tray: No does nothing, Yes locks ------------
# The confirmation switch "操作提示" is on at first start, so both ask.
ask_one_key_lock
desktop_keys Escape # the box's No
desktop_wait_for 3 "the question box did not close on Escape" question_box_closed
ask_one_key_lock
import -window "$BOX" -frame "$shots/dormivo-lock-question.png" 2>/dev/null ||
    import -window "$BOX" "$shots/dormivo-lock-question.png" ||
    desktop_fail "no screenshot of the question box"
(($(logged LockSession) == 0)) ||
    desktop_fail "logind was asked to lock before Yes (on No, or before the answer): $(cat "$DESKTOP_LOGIND_LOG")"
desktop_keys Return # Yes, the default button
desktop_wait_for 3 "the question box did not close on Return" question_box_closed
desktop_wait_for 5 "logind's LockSession did not arrive after Yes" lock_logged
lock_line=$(grep ' LockSession ' "$DESKTOP_LOGIND_LOG")
desktop_log "answered No, then Yes; logind got: $lock_line"
[[ $lock_line == *" LockSession \"$DESKTOP_SESSION_ID\"" ]] ||
    desktop_fail "LockSession was not for our session \"$DESKTOP_SESSION_ID\": $lock_line"
grep -q " GetSessionByPID $PID\$" "$DESKTOP_LOGIND_LOG" ||
    desktop_fail "the program did not look its session up by its own process id $PID"
# One power request in the whole run: the lock after Yes, none after No.
requests=$(grep -cE ' (PowerOff|Reboot|Halt|Suspend|Hibernate|HybridSleep|SuspendThenHibernate|LockSession|LockSessions|TerminateSession|KillSession|TerminateUser) ' \
    "$DESKTOP_LOGIND_LOG")
((requests == 1)) || desktop_fail "expected one power request, logind got $requests: $(cat "$DESKTOP_LOGIND_LOG")"

# --- 4. SIGTERM saves the settings, and nothing was saved before --------------
[[ ! -e $settings_file ]] || desktop_fail "the settings file was written before the program ended"
desktop_terminate "$PID" "$EXIT_TIMEOUT"
check_settings_file "first run"
stray=$(find "$XDG_CONFIG_HOME" -name '*(deleted)*')
[[ -z $stray ]] || desktop_fail "files named after the replaced executable: $stray"
desktop_log "first run ended on SIGTERM; $settings_file as expected (Hour=7)"

# --- 5. second run: the settings and the autorun mark come back ----------------
start_program dormivo-second-run
# Every key is written on every save, so an hour not loaded would be saved
# as the default "0". The window shows it too, for whoever looks.
import -window "$WINDOW" -frame "$shots/dormivo-restarted-window.png" 2>/dev/null ||
    import -window "$WINDOW" "$shots/dormivo-restarted-window.png" ||
    desktop_fail "no screenshot of the restarted window"
# The mark was set from the entry at start, so the same item turns it off.
toggle_autorun
desktop_wait_for 3 "the autostart entry was not removed: the autorun mark was not set at start" \
    autostart_entry_gone
desktop_terminate "$PID" "$EXIT_TIMEOUT"
check_settings_file "second run"

# --- 6. an autostart entry that cannot be written ---------------------------------
# A file where the autostart folder goes: the entry cannot be written, an
# error box says why, and the mark stays off (so the next click, once the
# folder can be made, switches autorun on and writes the entry).
error_box() {
    xdotool search --all --onlyvisible --pid "$PID" --name '^Dormivo2009$' 2>/dev/null | head -n 1
}
error_box_open() { [[ -n $(error_box) ]]; }
error_box_closed() { [[ -z $(error_box) ]]; }
rm -rf "$autostart_folder"
echo "not a folder" >"$autostart_folder"
start_program dormivo-third-run
toggle_autorun
desktop_wait_for 5 "no error box when the autostart entry could not be written" error_box_open
xdotool windowactivate --sync "$(error_box)" >/dev/null 2>&1 || true
desktop_keys Return
desktop_wait_for 3 "the error box did not close on Return" error_box_closed
[[ -f $autostart_folder ]] || desktop_fail "the file in the autostart folder's place was touched"
rm -f "$autostart_folder"
toggle_autorun
desktop_wait_for 3 "no autostart entry after the second click: the mark did not stay off" \
    test -f "$autostart_file"
desktop_terminate "$PID" "$EXIT_TIMEOUT"

total=$(awk -v a="$test_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
desktop_log "screenshots: $shots/dormivo-lock-question.png, $shots/dormivo-restarted-window.png"
echo "PASS: hour field kept \"7\" of \"a7\"+Backspace, autostart entry valid with \" -s\", one-key lock only after Yes (LockSession \"$DESKTOP_SESSION_ID\"), settings saved on SIGTERM and loaded again, autorun mark restored, an unwritable entry reported with the mark left off; $total s in all"
