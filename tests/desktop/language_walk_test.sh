#!/usr/bin/env bash
# A German desktop, walked as its user walks it, every text read where the
# user (or a screen reader) meets it: the window and its menus over the
# accessibility bus, the tray menu and its tooltip from the
# StatusNotifierItem host, the balloons from the notification service.
#  1. LANG=de_DE.UTF-8, no saved choice: the window, the menu bar's menus,
#     the tray menu, the help box, About and a refusal box are German, and no
#     Chinese is left anywhere but in the language names.
#  2. A count started from the tray's "Starten": the start balloon, the
#     status line counting down, the tooltip and the warning a minute ahead
#     with its two buttons are German; "Anhalten" stops it, in German.
#  3. A count started by a verb, then from the tray's language menu
#     Japanese, then Chinese, while it counts: the window and the tray menu
#     follow at once (the accessibility names too), the task goes on and
#     logind's PowerOff comes in its second; started again on the German
#     desktop, the program keeps Chinese, as chosen.
# Usage: language_walk_test.sh PROGRAM
# Exit status: 0 passed, 1 failed, 77 skipped (tools missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/desktop_session.sh
source "$here/../e2e/desktop_session.sh"
# shellcheck source=SCRIPTDIR/desktop_services.sh
source "$here/desktop_services.sh"

readonly COUNT_SECONDS=63 # the first count: warned 3 s after its start
readonly VERB_SECONDS=20  # the second: long enough for two switches
readonly HELP_MENU_X=208  # "Hilfe" on the German menu bar

program=${1:?usage: $0 PROGRAM}
DESKTOP_KEEP_DIR=${DORMIVO_E2E_KEEP:-0}
desktop_skip_without_tools
desktop_services_skip_without_tools
[[ -x $program ]] || desktop_fail "no program at $program"
[[ -f $(dirname "$(realpath "$program")")/Language/German.ini ]] ||
    desktop_fail "no Language/German.ini beside $program"

trap desktop_stop EXIT
trap 'exit 130' INT TERM HUP

desktop_prepare
desktop_start_buses
desktop_start_accessibility
desktop_start_logind
desktop_start_notifications "body actions"
desktop_start_sni_host
desktop_start_x --without-tray
unset DORMIVO_DRY_RUN # logind's mock on the private system bus takes the power off

# A count of 63 s, shut down, no questions; no language chosen yet.
desktop_write_settings "$(printf '[set]\nHour=0\nMinute=0\nCount=%d\nUnit=2\nTiming=0\nTimeCount=1\nShutDown=1\nLogOff=0\nReBoot=0\nHibernation=0\nLock=0\nCloseMonitor=0\nShowHint=0\n' "$COUNT_SECONDS")"

# The German desktop's environment (an external command: desktop_launch
# needs the program's own process id).
readonly GERMAN=(env -u LC_ALL -u LANGUAGE LANG=de_DE.UTF-8)

# check WHAT JSON PYTHON: runs the Python check on the JSON (in sys.argv[1]);
# fails the test with WHAT when it exits non-zero.
check() {
    local what=$1 json=$2 code=$3
    "$DESKTOP_PYTHON" -c "$code" "$json" || desktop_fail "$what"
}

# Shared by the checks: the names a language's text may hold in Chinese
# characters, and the test for them.
readonly PY_COMMON='
import json, re, sys
ENDONYMS = {"日本語(Japanese)", "中文(Chinese)"}
def chinese_left(names):
    return sorted({n for n in names if n not in ENDONYMS and re.search(r"[\u4e00-\u9fff]", n)})
def report(problems):
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1 if problems else 0)
'

tree() { desktop_dbus a11y-tree "$PID" || desktop_fail "the accessible tree could not be read"; }
tray_item() { desktop_dbus sni-item || desktop_fail "the tray item could not be read"; }
tray_click() { desktop_dbus sni-menu-click "$1" || desktop_fail "no tray menu entry \"$1\""; }
# notified TEXT: a call to the notification service carried TEXT.
notified() { grep -F -q -- "$1" "$DESKTOP_NOTIFY_LOG" 2>/dev/null; }
tree_has() { desktop_a11y_present "$PID" "$@"; }
# shown ROLE NAME: that object is on the screen (a closed window's keep
# "showing" in Qt's bridge; "visible" goes).
shown() { [[ $(desktop_dbus a11y-find "$PID" "$@" 2>/dev/null) == *'"visible"'* ]]; }
# tree_holds TEXT: an object's name holds TEXT (a box's message).
tree_holds() { [[ $(desktop_dbus a11y-tree "$PID" 2>/dev/null) == *"$1"* ]]; }

# --- 1. every window in German ------------------------------------------------
desktop_launch dormivo-de 30 "${GERMAN[@]}" "$program"
PID=$DESKTOP_PID window=$DESKTOP_WINDOW
registered() { grep -q '"event": "registered"' "$DESKTOP_SNI_LOG" 2>/dev/null; }
desktop_wait_for 10 "the program registered no tray item" registered
desktop_wait_for 15 "the window is not on the accessibility bus in German" \
    tree_has "radio button" Herunterfahren

check "the window or its menus are not German" "$(tree)" "$PY_COMMON"'
found = [(o["role"], o["name"]) for o in json.loads(sys.argv[1])]
wanted = [("radio button", n) for n in ("Zu einem Zeitpunkt", "Countdown", "Herunterfahren",
          "Neu starten", "Abmelden", "Ruhezustand", "Sperren / Benutzer wechseln",
          "Bildschirm ausschalten", "Energie sparen")]
wanted += [("push button", n) for n in ("Starten", "Anhalten")]
wanted += [("menu item", n) for n in ("Optionen", "Zeitplan", "Aktion", "Bei der Anmeldung starten",
           "Beenden", "Sofort", "Vorher nachfragen", "Sprache", "Hilfe", "Info")]
wanted += [("status bar", "Dormivo: der kleine, schnelle und einfache Abschalt-Timer.")]
problems = [f"missing {w}" for w in wanted if w not in found]
left = chinese_left(n for _, n in found)
if left:
    problems.append(f"Chinese left: {left}")
report(problems)'
desktop_log "window and menu bar: German names, no Chinese"

check "the tray menu is not German" "$(tray_item)" "$PY_COMMON"'
item = json.loads(sys.argv[1])
labels = [e.get("label", "").replace("_", "") for e in item["menu_entries"][1:]
          if e.get("type") != "separator"]
problems = []
actions = ["Herunterfahren", "Neu starten", "Abmelden", "Ruhezustand",
           "Sperren / Benutzer wechseln", "Bildschirm ausschalten", "Energie sparen"]
expected = (["Öffnen", "Starten", "Anhalten", "Optionen", "Zeitplan", "Zu einem Zeitpunkt",
             "Countdown", "Aktion"] + actions + ["Bei der Anmeldung starten", "Sofort"] + actions +
            ["Vorher nachfragen", "Sprache", "English(English)", "Deutsch(German)",
             "Français(French)", "Español(Spanish)", "Italiano(Italian)", "日本語(Japanese)",
             "中文(Chinese)", "Hilfe", "Hilfe", "Info", "Beenden"])
if labels != expected:
    problems.append(f"tray menu {labels}, expected {expected}")
left = chinese_left(labels + [str(item["ToolTip"])])
if left:
    problems.append(f"Chinese left: {left}")
report(problems)'
desktop_log "tray menu: German"

# help_menu_item DOWNS: the DOWNS-th item of the menu bar's "Hilfe".
help_menu_item() {
    local downs=() i
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    desktop_open_main_menu "$PID" "$window" "$HELP_MENU_X"
    desktop_keys "${downs[@]}" Return
}
# box_answered TEXT WHAT: the box holding TEXT is open, and goes with Return.
box_answered() {
    desktop_wait_for 10 "$2 did not show \"$1\"" tree_holds "$1"
    check "$2 holds Chinese" "$(tree)" "$PY_COMMON"'
report([f"Chinese left: {left}"] if (left := chinese_left(o["name"] for o in json.loads(sys.argv[1]))) else [])'
    desktop_keys Return
    box_gone() { ! tree_holds "$1"; }
    desktop_wait_for 10 "$2 stayed open after Return" box_gone "$1"
    desktop_log "$2: \"$1\""
}

help_menu_item 1
box_answered "1. Zeitplan wählen (zu einem Zeitpunkt oder Countdown)." "the help box"

help_menu_item 2
desktop_wait_for 10 "About did not open with \"Schließen\"" shown "push button" "Schließen"
tree_holds "Version " || desktop_fail "About shows no \"Version …\""
desktop_keys Escape
about_gone() { ! shown "push button" "Schließen"; }
desktop_wait_for 10 "About stayed open after Escape" about_gone
desktop_log "About: German, with \"Schließen\""

# A refusal: Start with the count field emptied.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
desktop_click "$window" 54 198
desktop_keys End shift+Home Delete
desktop_click "$window" 73 393
box_answered "Die Zeitangabe ist unvollständig. Bitte alle Felder ausfüllen!" "the refusal box"
desktop_click "$window" 54 198
xdotool type --delay 30 "$COUNT_SECONDS"

# --- 2. a count in German ----------------------------------------------------
tray_click Starten
desktop_wait_for 10 "no German start balloon" notified '"Dormivo hat Ihre Countdown-Aufgabe gestartet!"'
notified '"Dormivo - Aufgabe gestartet:"' || desktop_fail "the start balloon's title is not German"
status_counts() { tree_holds 'Noch: '; }
desktop_wait_for 5 "the status line does not count down in German" status_counts
[[ $(tray_item) == *'Dormivo (gestartet)'* ]] || desktop_fail "the tooltip is not \"Dormivo (gestartet)\""
desktop_wait_for 15 "no German warning a minute ahead" notified '"Dormivo - Gleich geht es los:"'
warning=$(grep -F '"Dormivo - Gleich geht es los:"' "$DESKTOP_NOTIFY_LOG")
for text in 'Herunterfahren in 60 Sekunden.' '"Öffnen"' '"10 Minuten später"'; do
    [[ $warning == *"$text"* ]] || desktop_fail "the warning lacks $text: $warning"
done
tray_click Anhalten
desktop_wait_for 10 "no German stop balloon" notified '"Dormivo - Aufgabe angehalten:"'
desktop_log "start balloon, status line, tooltip, warning with its buttons and stop: German"

# --- 3. Japanese, then Chinese, while a count runs -----------------------------
status_json() { "${GERMAN[@]}" "$program" --status 2>>"$DESKTOP_DIR/verbs.log"; }
"${GERMAN[@]}" "$program" --in "${VERB_SECONDS}s" --action shutdown 2>>"$DESKTOP_DIR/verbs.log" ||
    desktop_fail "--in ${VERB_SECONDS}s: exit status $? ($(cat "$DESKTOP_DIR/verbs.log"))"
target=$(status_json | "$DESKTOP_PYTHON" -c 'import json, sys; print(json.load(sys.stdin)["target"])')
target_epoch=$(date -d "$target" +%s) || desktop_fail "no target in the status: $target"

tray_click '日本語(Japanese)'
desktop_wait_for 10 "the window did not turn Japanese" tree_has "radio button" "シャットダウン"
[[ $(tray_item) == *'"開く"'* ]] || desktop_fail "the tray menu did not turn Japanese"
desktop_log "Japanese: window, accessible names and tray menu"

tray_click '中文(Chinese)'
desktop_wait_for 10 "the window did not turn Chinese" tree_has "radio button" "关机"
check "the window is not the built-in Chinese" "$(tree)" "$PY_COMMON"'
found = [(o["role"], o["name"]) for o in json.loads(sys.argv[1])]
wanted = [("radio button", n) for n in ("定时关机", "计时关机", "关机", "重启", "注销", "休眠",
          "锁定/切换用户", "关闭显示器", "睡眠")]
wanted += [("menu item", n) for n in ("选项", "一键关机", "帮助", "关于")]
report([f"missing {w}" for w in wanted if w not in found])'
[[ $(tray_item) == *'"打开"'* ]] || desktop_fail "the tray menu did not turn Chinese"
[[ $(status_json) == *"\"target\":\"$target\""* ]] ||
    desktop_fail "the task changed with the language: $(status_json), target was $target"
desktop_log "Chinese: window, accessible names and tray menu; the task goes on"

power_off_time() { awk '$2 == "PowerOff" { print $1; exit }' "$DESKTOP_LOGIND_LOG" 2>/dev/null; }
power_off_logged() { [[ -n $(power_off_time) ]]; }
desktop_wait_for $((VERB_SECONDS + 10)) "logind's PowerOff did not arrive" power_off_logged
logged=$(power_off_time)
((${logged%.*} == target_epoch || ${logged%.*} == target_epoch + 1)) ||
    desktop_fail "PowerOff at $logged, not in the target second $target_epoch"
desktop_log "PowerOff at $logged, target $target"

desktop_terminate "$PID" 10
desktop_launch dormivo-again 30 "${GERMAN[@]}" "$program"
PID=$DESKTOP_PID
desktop_wait_for 15 "started again on the German desktop, the program left Chinese" \
    tree_has "radio button" "关机"
desktop_terminate "$PID" 10
echo "PASS: German everywhere on a German desktop; Japanese and Chinese from the tray while a count ran, which fired in its second; Chinese kept"
