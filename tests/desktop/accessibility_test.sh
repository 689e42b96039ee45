#!/usr/bin/env bash
# The main window as a screen reader meets it, read over the accessibility
# bus (AT-SPI) on X11: the eight radio buttons have the radio button's role
# and their captions as names, the daily box and its days are check boxes,
# each drop-down box is named by the words
# beside it (not by its value, which stays its text), the date field has a
# name, and the status line reads its text. Closed to the tray (trayer, no
# notification service), the window leaves the program's own balloon, whose
# close button is named "关闭". Started again under LANG=de_DE.UTF-8, the
# radio buttons, boxes and date field carry their German names.
# Usage: accessibility_test.sh PROGRAM
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"
# shellcheck source=SCRIPTDIR/desktop_services.sh
source "$here/desktop_services.sh"

program=${1:?usage: $0 PROGRAM}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
desktop_skip_without_tools
desktop_services_skip_without_tools
[[ -x $program ]] || desktop_fail "no program at $program"

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_prepare
desktop_start_buses
desktop_start_accessibility
desktop_start_x
export DORMIVO_DRY_RUN=1 # nothing here asks for power
desktop_launch dormivo 20 "$program"
desktop_wait_for 15 "the window is not on the accessibility bus" \
    desktop_a11y_present "$DESKTOP_PID" frame "$DORMIVO_CAPTION (演示)"

tree=$(desktop_dbus a11y-tree "$DESKTOP_PID") || desktop_fail "the accessible tree could not be read"
"$DESKTOP_PYTHON" - "$tree" <<'PYTHON' || desktop_fail "roles or names not as a screen reader needs them"
import json
import sys

found = [(o['role'], o['name']) for o in json.loads(sys.argv[1])]
wanted = [('radio button', name) for name in
          ('定时关机', '计时关机', '关机', '重启', '注销', '休眠', '锁定/切换用户', '关闭显示器',
           '睡眠')]
wanted += [('combo box', name) for name in ('时间：点', '分', '计时关机', '后')]
wanted += [('spin box', '日期：'), ('status bar', 'Dormivo : 一款快速小巧,简单易用的关机软件.')]
# The daily box and its days are the only check boxes (no radio shows as one).
daily = ('每天', '一', '二', '三', '四', '五', '六', '日')
wanted += [('check box', name) for name in daily]
missing = [w for w in wanted if w not in found]
check_boxes = [name for role, name in found if role == 'check box' and name not in daily]
values = [name for role, name in found if role == 'combo box' and name in ('0', '1', '分钟')]
for problem, items in (('missing', missing), ('check boxes', check_boxes),
                       ('boxes named by their value', values)):
    if items:
        print(f'{problem}: {items}', file=sys.stderr)
sys.exit(1 if missing or check_boxes or values else 0)
PYTHON

# The balloon drawn by the program itself, its close button named.
xdotool windowactivate --sync "$DESKTOP_WINDOW" >/dev/null 2>&1
desktop_keys alt+F4
desktop_wait_for 10 "the balloon's close button is not on the accessibility bus as \"关闭\"" \
    desktop_a11y_showing "$DESKTOP_PID" "push button" "关闭"
desktop_terminate "$DESKTOP_PID" 5

# Started on a German desktop (fresh settings: the window was closed to the
# tray), the same controls carry their German names.
rm -rf "$XDG_CONFIG_HOME/dormivo"
# Its title carries the German dry-run mark: it is found by its controls.
desktop_spawn dormivo-de env -u LC_ALL -u LANGUAGE LANG=de_DE.UTF-8 "$program"
desktop_wait_for 30 "the German window is not on the accessibility bus" \
    desktop_a11y_present "$DESKTOP_PID" "radio button" "Herunterfahren"
tree=$(desktop_dbus a11y-tree "$DESKTOP_PID") || desktop_fail "the German accessible tree could not be read"
"$DESKTOP_PYTHON" - "$tree" <<'PYTHON' || desktop_fail "the controls are not named in German"
import json
import sys
found = [(o['role'], o['name']) for o in json.loads(sys.argv[1])]
wanted = [('radio button', name) for name in
          ('Zu einem Zeitpunkt', 'Countdown', 'Herunterfahren', 'Neu starten', 'Abmelden',
           'Ruhezustand', 'Sperren / Benutzer wechseln', 'Bildschirm ausschalten')]
wanted += [('combo box', name) for name in ('Min.', 'Countdown', 'ab jetzt')]
wanted += [('spin box', 'Datum:')]
missing = [w for w in wanted if w not in found]
if missing:
    print(f'missing: {missing}', file=sys.stderr)
sys.exit(1 if missing else 0)
PYTHON
desktop_terminate "$DESKTOP_PID" 5
echo "PASS: radio buttons, named drop-down boxes, the date field, the status line and the balloon's close button on the accessibility bus; the controls named in German on a German desktop"
