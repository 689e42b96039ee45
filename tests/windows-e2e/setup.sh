#!/usr/bin/env bash
# The setup program under Wine, in a fresh prefix, as a silent install does
# it: "/S" puts dormivo.exe (with its readme and licences) into
# %LOCALAPPDATA%\Programs\Dormivo, a "Dormivo" shortcut into the user's Start
# menu and registers the uninstaller under the user's Uninstall key; the
# installed program starts (dry run) and shows its window; "uninstall.exe /S"
# removes the program, the shortcut, the autorun link and the key and keeps
# set.ini; with /REMOVESETTINGS it removes set.ini too.
#
# With the installed program running (each time started without a set.ini,
# which it writes only when it ends in order): the uninstaller asks, closes
# it through its window and then removes everything, set.ini as the user
# chose; "/S" closes it without asking, also with /REMOVESETTINGS; a silent
# setup over the running program (an upgrade) closes it as well. A program
# that does not end (it shows an error) makes the silent uninstaller give up
# with the install whole.
#
# The portable zip, when given, must hold the same files but the uninstaller
# in one folder named with the version.
#
# Usage: setup.sh SETUP_EXE VERSION [PORTABLE_ZIP]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

readonly WINDOW_TIMEOUT=40 # seconds for the window to appear (Wine starts slowly)
readonly UNINSTALL_TIMEOUT=30
readonly SCREEN_W=1024 SCREEN_H=768
readonly UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dormivo'

setup=${1:?usage: $0 SETUP_EXE VERSION}
version=${2:?usage: $0 SETUP_EXE VERSION}
portable_zip=${3:-}

LOG_TAG=windows-setup
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

missing=()
for tool in wine wineserver Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    log "SKIP: missing ${missing[*]} (packages: wine wine64 xvfb xdotool)"
    exit 77
fi
[[ -f $setup ]] || fail "no setup program at $setup (cmake --build --preset windows --target package_windows)"

work=$(mktemp -d /tmp/dormivo-windows-setup.XXXXXX)
start_wine_session "$SCREEN_W" "$SCREEN_H"

user_dir=$WINEPREFIX/drive_c/users/$(id -un)
install_dir=$user_dir/AppData/Local/Programs/Dormivo
start_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
shortcut=$start_menu/Dormivo.lnk
# Wine spells the Startup folder "StartUp"; Windows' names ignore case.
autorun_link=$start_menu/StartUp/dormivo.lnk
settings=$user_dir/AppData/Roaming/dormivo/set.ini
language_files=()
for language in Chinese English French German Italian Japanese Spanish; do
    language_files+=("Language/$language.ini")
done
installed_files=(dormivo.exe dormivo.com uninstall.exe README.txt LICENSE.txt THIRD-PARTY.md "${language_files[@]}")

registry_value() { # registry_value NAME: the value's data, empty when missing
    wine reg query "$UNINSTALL_KEY" /v "$1" </dev/null 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$1 == n { sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]+/, ""); print }'
}
key_present() { wine reg query "$UNINSTALL_KEY" </dev/null >/dev/null 2>&1; }

install_silently() {
    wine "$setup" /S </dev/null >>"$work/setup.log" 2>&1 || fail "the setup program failed: $(cat "$work/setup.log")"
    local f
    for f in "${installed_files[@]}"; do
        [[ -f $install_dir/$f ]] || fail "not installed: $install_dir/$f ($(ls -R "$user_dir/AppData/Local" 2>&1 | head -20))"
    done
    [[ -f $shortcut ]] || fail "no Start-menu shortcut at $shortcut"
    key_present || fail "no uninstall entry $UNINSTALL_KEY"
}

# The uninstaller copies itself away and returns at once: wait for its work.
wait_uninstalled() {
    local i
    gone() { [[ ! -e $install_dir && ! -e $shortcut ]] && ! key_present; }
    for ((i = 0; i < UNINSTALL_TIMEOUT * 10; i++)); do
        gone && return 0
        sleep 0.1
    done
    fail "the uninstaller left: $(ls "$install_dir" 2>/dev/null | tr '\n' ' ')$([[ -e $shortcut ]] && echo ' the Start-menu shortcut')$(key_present && echo ' the uninstall key')"
}
uninstall_silently() {
    wine "$install_dir/uninstall.exe" /S "$@" </dev/null >>"$work/setup.log" 2>&1
    wait_uninstalled
}

# --- 0. the portable zip ----------------------------------------------------
if [[ -n $portable_zip ]]; then
    [[ -f $portable_zip ]] || fail "no portable zip at $portable_zip"
    want=$(printf "dormivo-$version-win64/%s\n" dormivo.exe dormivo.com README.txt LICENSE.txt THIRD-PARTY.md \
        "${language_files[@]}" | sort)
    got=$(unzip -Z1 "$portable_zip" | grep -v '/$' | sort)
    [[ $got == "$want" ]] || fail "the portable zip holds: $got"
    log "portable zip: $(tr '\n' ' ' <<<"$got")"
fi

# --- 1. a silent install ----------------------------------------------------
install_silently
log "installed: $(ls "$install_dir" | tr '\n' ' ')"
for check in "DisplayName=Dormivo" "DisplayVersion=$version" "Publisher=The Dormivo developers"; do
    name=${check%%=*} want=${check#*=}
    got=$(registry_value "$name")
    [[ $got == "$want" ]] || fail "uninstall entry $name is '$got', not '$want'"
done
uninstall_string=$(registry_value UninstallString)
[[ $uninstall_string == *'\Programs\Dormivo\uninstall.exe"' ]] || fail "UninstallString is '$uninstall_string'"
log "uninstall entry: Dormivo $version, The Dormivo developers, $uninstall_string"

# --- 2. the installed program starts and shows its window -------------------
DORMIVO_DRY_RUN=1 wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$install_dir/dormivo.exe" \
    </dev/null >"$work/dormivo.out" 2>"$work/dormivo.err" &
has_window() { [[ -n $(xdotool search --onlyvisible --name '^Dormivo 2009 \(演示\)$' 2>/dev/null) ]]; }
wait_for "$WINDOW_TIMEOUT" "the installed program showed no window \"Dormivo 2009\"" has_window
log "the installed program shows its window"
wineserver -k >/dev/null 2>&1
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1

# --- 3. a silent uninstall keeps the settings --------------------------------
# What the program leaves behind: its settings and an autorun link.
mkdir -p "$(dirname "$settings")"
printf '[set]\r\nCount=4\r\n' >"$settings"
mkdir -p "$(dirname "$autorun_link")"
cp "$shortcut" "$autorun_link" || fail "cannot place an autorun link at $autorun_link"
uninstall_silently
[[ ! -e $autorun_link ]] || fail "the uninstaller left the autorun link $autorun_link"
[[ -f $settings ]] || fail "the uninstaller removed set.ini without being asked"
log "uninstalled: program, shortcut, autorun link and key gone, set.ini kept"

# --- 4. asked to, the uninstaller removes the settings too -------------------
install_silently
uninstall_silently /REMOVESETTINGS
[[ ! -e $settings ]] || fail "set.ini is still there after uninstall.exe /S /REMOVESETTINGS"
log "uninstall.exe /S /REMOVESETTINGS removed set.ini as well"

# --- 5. a running program is closed in order first --------------------------
program_running() { [[ -n $(prefix_pids '^[^ ]*[/\\]dormivo\.exe') ]]; }
program_ended() { ! program_running; }
# In Wine's desktop, where the program's windows are: the setup program
# and the uninstaller look for them there.
in_desktop() {
    wine explorer /desktop=dormivo,${SCREEN_W}x${SCREEN_H} "$@" </dev/null >>"$work/setup.log" 2>&1
}
start_program() {
    rm -f "$settings"
    DORMIVO_DRY_RUN=1 in_desktop "$install_dir/dormivo.exe" &
    wait_for "$WINDOW_TIMEOUT" "the installed program showed no window \"Dormivo 2009\"" has_window
}
saved() { [[ -f $settings ]] && tr -d '\r' <"$settings" | grep -qx '\[set\]'; }

# companion ARGS...: the installed dormivo.com; its output in out, its
# status in status.
companion() {
    out=$(wine "$install_dir/dormivo.com" "$@" </dev/null 2>>"$work/companion.err" | tr -d '\r')
    status=${PIPESTATUS[0]}
}
json_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

# An upgrade over the running program with a task, silent (as winget runs
# it): the program is closed in order, started again, and has the task.
install_silently
start_program
old_program=$(prefix_pids '^[^ ]*[/\\]dormivo\.exe')
companion --in 1h --action lock
((status == 0)) || fail "dormivo.com --in 1h: status $status ($(cat "$work/companion.err"))"
companion --status
task_before=$out
DORMIVO_DRY_RUN=1 in_desktop "$setup" /S
setup_ended() { [[ -z $(prefix_pids '^[^ ]*win64-setup\.exe') ]]; }
wait_for "$UNINSTALL_TIMEOUT" "the silent setup did not end" setup_ended
old_program_ended() {
    local pid
    for pid in $old_program; do [[ ! -e /proc/$pid ]] || return 1; done
}
wait_for 10 "the silent setup left the old program running" old_program_ended
saved || fail "the program closed by the setup did not save set.ini"
for f in "${installed_files[@]}"; do
    [[ -f $install_dir/$f ]] || fail "the setup over the running program did not install $f"
done
task_taken_up() {
    companion --status
    ((status == 0)) && [[ $(json_field "$out" running) == True ]]
}
wait_for "$WINDOW_TIMEOUT" "the program after the upgrade does not hold the task ($out)" task_taken_up
for field in target action; do
    [[ $(json_field "$out" $field) == $(json_field "$task_before" $field) ]] ||
        fail "the task after the upgrade is not the one before: $out, before $task_before"
done
log "setup /S over a program with a task: closed it (set.ini saved), started the new one, which holds the task: $out"

# A silent uninstall declines while a task runs: exit status 2, nothing
# removed. (Run in place, "_?=", so that its own exit status is seen.)
wine "$install_dir/uninstall.exe" /S "_?=$(winepath -w "$install_dir")" </dev/null >>"$work/setup.log" 2>&1
uninstall_status=$?
((uninstall_status == 2)) || fail "uninstall.exe /S with a running task: exit status $uninstall_status, not 2"
for f in "${installed_files[@]}"; do
    [[ -f $install_dir/$f ]] || fail "the uninstaller that declined removed $f"
done
companion --status
[[ $(json_field "$out" running) == True ]] || fail "the uninstaller that declined ended the task: $out"
companion --stop
((status == 0)) || fail "dormivo.com --stop: status $status"
log "uninstall.exe /S with a running task: declined with 2, program and task left as they were"

# A silent uninstall while it runs keeps the settings it saved.
start_program
in_desktop "$install_dir/uninstall.exe" /S
wait_uninstalled
wait_for "$UNINSTALL_TIMEOUT" "the program still runs after the silent uninstall" program_ended
saved || fail "the program closed by the uninstaller did not save set.ini"
log "uninstall.exe /S while it runs: closed and saved, every file and the entry gone, set.ini kept"

# The same with /REMOVESETTINGS: nothing writes set.ini back.
install_silently
start_program
in_desktop "$install_dir/uninstall.exe" /S /REMOVESETTINGS
wait_uninstalled
wait_for "$UNINSTALL_TIMEOUT" "the program still runs after the silent uninstall" program_ended
sleep 1
[[ ! -e $settings ]] || fail "set.ini is there after uninstall.exe /S /REMOVESETTINGS with the program running"
log "uninstall.exe /S /REMOVESETTINGS while it runs: closed, set.ini not written back"

# An uninstall with its pages while it runs, answered with the keyboard: the
# confirmation page, then the question whether to close the program (OK),
# then whether to delete the settings (the default, No), then Close.
install_silently
start_program
in_desktop "$install_dir/uninstall.exe" &
uninstaller_windows() { xdotool search --onlyvisible --name "^Dormivo $version 卸载" 2>/dev/null | wc -l; }
one_window() { (($(uninstaller_windows) >= 1)); }
two_windows() { (($(uninstaller_windows) >= 2)); }
no_window() { (($(uninstaller_windows) == 0)); }
wait_for "$WINDOW_TIMEOUT" "the uninstaller showed no window" one_window
sleep 1
xdotool key Return # 卸载(U)
wait_for "$WINDOW_TIMEOUT" "the uninstaller did not ask before closing the running program" two_windows
program_running || fail "the program ended before the user answered"
[[ ! -e $settings ]] || fail "set.ini was written before the user answered"
log "the uninstaller asks to close the running program"
xdotool key Return # OK
wait_for "$UNINSTALL_TIMEOUT" "the program still runs after OK" program_ended
saved || fail "the program closed by the uninstaller did not save set.ini"
wait_for "$WINDOW_TIMEOUT" "the uninstaller did not ask about the settings" two_windows
xdotool key Return # No: keep them
wait_uninstalled
sleep 1
xdotool key Return # 关闭(C)
wait_for "$WINDOW_TIMEOUT" "the uninstaller's window stayed open" no_window
[[ -f $settings ]] || fail "set.ini is gone though the user chose to keep it"
log "uninstall with its pages while it runs: asked, closed and saved, every file and the entry gone, set.ini kept"

# A program whose settings cannot be written (set.ini is read-only) still
# ends when the uninstaller closes it: nobody may be there to answer a box,
# so the failure goes to its standard error; the install goes, and set.ini
# keeps its content.
install_silently
start_program
printf '[set]\r\n' >"$settings"
chmod a-w "$settings"
saved=$(cat "$settings")
: >"$work/setup.log"
in_desktop "$install_dir/uninstall.exe" /S
wait_uninstalled
wait_for 20 "the program that could not save did not end" program_ended
[[ $(cat "$settings") == "$saved" ]] || fail "the read-only set.ini was changed"
grep -q "set.ini" "$work/setup.log" || fail "the failed save was not reported on standard error: $(cat "$work/setup.log")"
chmod u+w "$settings"
log "uninstall.exe /S with a program that cannot save: it ended, the install gone, set.ini unchanged"
log "PASS"
