#!/usr/bin/env bash
# The program under a tray of the StatusNotifierItem kind (KDE, GNOME with
# the AppIndicator extension): X (Xvfb, openbox) without an XEmbed tray, a
# host of our own owning org.kde.StatusNotifierWatcher on the private
# session bus, and python3-dbusmock's notification service. It checks that:
#  - the program registers its item with the watcher;
#  - the item shows the program's icon, the tooltip "Dormivo" and the tray
#    menu's entries, read through com.canonical.dbusmenu;
#  - closing the window hides it behind the item, with the balloon
#    "Dormivo仍在运行：" sent to org.freedesktop.Notifications;
#  - the item's Activate shows the window again;
#  - "开始" from the item's menu starts the task and the entry comes back
#    as a new item with its check mark (a host of LXQt's kind takes whether
#    an item has a mark only from an item it has not seen before);
#  - on SIGTERM the program ends with status 0 and its item goes away.
# Usage: status_notifier_test.sh PROGRAM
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
desktop_start_notifications
desktop_start_sni_host
desktop_start_x --without-tray
export DORMIVO_DRY_RUN=1 # nothing here asks for power
desktop_log "desktop without an XEmbed tray on $DISPLAY, buses and logs in $DESKTOP_DIR"

# A time count of an hour, without questions, for "开始" to start.
desktop_write_settings "$(printf '[set]\nHour=0\nMinute=0\nCount=60\nUnit=0\nTiming=0\nTimeCount=1\nShutDown=1\nLogOff=0\nReBoot=0\nHibernation=0\nLock=0\nCloseMonitor=0\nShowHint=0\n')"

# --- 1. the item registers ---------------------------------------------------
desktop_launch dormivo 20 "$program"
DORMIVO_PID=$DESKTOP_PID
window=$DESKTOP_WINDOW
registered() { grep -q '"event": "registered"' "$DESKTOP_SNI_LOG"; }
desktop_wait_for 10 "the program registered no StatusNotifierItem" registered
desktop_log "item registered: $(grep '"registered"' "$DESKTOP_SNI_LOG")"

# --- 2. its icon, tooltip and menu --------------------------------------------
item=$(desktop_dbus sni-item) || desktop_fail "the item could not be read: $item"
printf '%s\n' "$item" >"$DESKTOP_DIR/sni-item.json"
"$DESKTOP_PYTHON" - "$DESKTOP_DIR/sni-item.json" <<'PY' || desktop_fail "the item is not the program's"
import json, sys
item = json.load(open(sys.argv[1], encoding='utf-8'))
problems = []
icon, pixmaps, title, text = item['ToolTip']
if title != 'Dormivo':
    problems.append(f'tooltip {title!r}, not "Dormivo"')
if not item.get('IconName') and not item.get('IconPixmap'):
    problems.append('no icon (neither a name nor pixmaps)')
if item.get('Status') != 'Active':
    problems.append(f'status {item.get("Status")!r}')
# The tray menu: the entries a user reaches, in order, mnemonics left out.
labels = [e.get('label', '').replace('_', '') for e in item['menu_entries'][1:]
          if e.get('type') != 'separator']
expected = ['打开', '开始', '停止', '选项', '关机模式', '定时关机', '计时关机', '关机类型', '关机',
            '重启', '注销', '休眠', '锁定/切换用户', '关闭显示器', '睡眠', '自动运行', '一键关机',
            '关机', '重启', '注销', '休眠', '锁定/切换用户', '关闭显示器', '睡眠', 'Operation Hints',
            'Language',
            'English(English)', 'Deutsch(German)', 'Français(French)', 'Español(Spanish)',
            'Italiano(Italian)', '日本語(Japanese)', '中文(Chinese)', '帮助', '帮助', '关于', '退出']
if labels != expected:
    problems.append(f'menu {labels}, expected {expected}')
print('\n'.join(problems) or 'item: tooltip "Dormivo", icon, ' + f'{len(labels)} menu entries as expected')
sys.exit(1 if problems else 0)
PY

# --- 3. closing hides behind the item, with the balloon ----------------------
xdotool windowactivate --sync "$window" >/dev/null 2>&1
desktop_keys alt+F4
desktop_wait_for 5 "the window did not hide behind the item" desktop_not_viewable "$window"
hide_balloon() { grep -q ' Notify .*"Dormivo仍在运行："' "$DESKTOP_NOTIFY_LOG" 2>/dev/null; }
desktop_wait_for 5 "no balloon \"Dormivo仍在运行：\" reached the notification service" hide_balloon
desktop_log "balloon: $(grep ' Notify ' "$DESKTOP_NOTIFY_LOG" | tail -n 1)"
desktop_alive "$DORMIVO_PID" || desktop_fail "the program ended when its window was closed"

# --- 4. Activate shows it again -------------------------------------------------
desktop_dbus sni-activate 10 10 || desktop_fail "the item refused Activate"
window_back() { [[ -n $(desktop_find_window "$DORMIVO_PID") ]]; }
desktop_wait_for 5 "Activate did not show the window again" window_back
desktop_log "window shown again by Activate"

# --- 5. "开始" from the menu: the entry shows its check mark ------------------
# The "开始" entry as "ID TOGGLE-TYPE TOGGLE-STATE" ("-" for none).
start_entry() {
    desktop_dbus sni-item | "$DESKTOP_PYTHON" -c '
import json, sys
for entry in json.load(sys.stdin)["menu_entries"]:
    if entry.get("label", "").replace("_", "") == "开始":
        print(entry["id"], entry.get("toggle-type") or "-", entry.get("toggle-state", "-"))'
}
read -r idle_id idle_type _ < <(start_entry)
[[ -n ${idle_id:-} && $idle_type == - ]] || desktop_fail "\"开始\" before the start: '${idle_id:-none} $idle_type'"
desktop_dbus sni-menu-click 开始 || desktop_fail "no menu entry \"开始\""
start_marked() {
    local id type state
    read -r id type state < <(start_entry)
    [[ $type == checkmark && $state == 1 ]]
}
desktop_wait_for 5 "\"开始\" shows no check mark while the task runs: $(start_entry)" start_marked
read -r running_id _ < <(start_entry)
((running_id != idle_id)) ||
    desktop_fail "\"开始\" took its mark as the item it was (id $idle_id): LXQt's host keeps it unmarked"
desktop_log "\"开始\" marked while the task runs: $(start_entry) (id $idle_id before)"

# --- 6. SIGTERM: the program ends, the item goes ------------------------------
desktop_terminate "$DORMIVO_PID" 10
unregistered() { grep -q '"event": "unregistered"' "$DESKTOP_SNI_LOG"; }
desktop_wait_for 5 "the item stayed registered after the program ended" unregistered
desktop_log "passed"
