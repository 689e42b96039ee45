#!/usr/bin/env bash
# End to end on Linux, on the private desktop of desktop_session.sh: the
# program starts under the desktop's language, from the language files the
# build puts beside the program, and its window and tray menu are
# photographed for a look (docs/ keeps the German and Japanese pictures):
# LANG=de_DE.UTF-8, ja_JP.UTF-8, zh_CN.UTF-8 and C. Which texts each
# language sets is checked by the unit tests (ShippedLanguages*,
# LanguageCommandTest); here the program must start, show its window and
# its tray menu, and end cleanly in each.
#
# Usage: language_test.sh PROGRAM [SCREENSHOT_FOLDER]
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/desktop_session.sh
source "$here/desktop_session.sh"

readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=5

program=${1:?usage: $0 PROGRAM [SCREENSHOT_FOLDER]}
desktop_begin "$program" import
shots=$(desktop_shots_folder "${2:-}") || exit 1
[[ -f $(dirname "$(realpath "$program")")/Language/German.ini ]] ||
    desktop_fail "no Language/German.ini beside $program"

desktop_start --logind

# run_in LOCALE NAME: starts the program under LOCALE with fresh settings,
# photographs its window and tray menu, and ends it.
run_in() {
    local locale=$1 name=$2 pid window
    rm -rf "$XDG_CONFIG_HOME/dormivo"
    desktop_launch "$name" "$WINDOW_TIMEOUT" env -u LC_ALL -u LANGUAGE LANG="$locale" "$program"
    pid=$DESKTOP_PID window=$DESKTOP_WINDOW
    sleep 1 # the first paint
    import -window "$window" "$shots/linux-main-window-$name.png" ||
        desktop_fail "no screenshot of the window ($name)"
    desktop_open_tray_menu "$pid"
    import -window root -crop "$(desktop_crop_around "$(desktop_geometry "$DESKTOP_MENU")" \
        "$(desktop_geometry "$DESKTOP_MENU")")" "$shots/linux-tray-menu-$name.png" ||
        desktop_fail "no screenshot of the tray menu ($name)"
    desktop_keys Escape
    desktop_terminate "$pid" "$EXIT_TIMEOUT"
    desktop_log "$locale: window and tray menu photographed"
}

run_in de_DE.UTF-8 de
run_in ja_JP.UTF-8 ja
run_in zh_CN.UTF-8 zh
run_in C zh-c
desktop_log "PASS"
