#!/usr/bin/python3
"""The desktop's D-Bus side for the Wayland and tray tests, on the private
session bus only (DBUS_SESSION_BUS_ADDRESS must point into a test folder).

Services (run until killed):
  sni-watcher LOG      org.kde.StatusNotifierWatcher with a host registered;
                       each item registration and item signal is a JSON line
                       in LOG
  a11y-bus             org.a11y.Bus: the accessibility bus is this session
                       bus, so a client can reach the program's widgets

Queries and actions (print JSON, exit 1 when the thing is not there):
  sni-item             the registered item: its properties and its menu
  sni-activate X Y     calls Activate on the item
  sni-menu-click TEXT  sends "clicked" for the menu entry labelled TEXT
  a11y-find PID ROLE NAME   PID's accessible object of that role and name:
                            its states
  a11y-press PID ROLE NAME  runs its first action (a button's press)
  a11y-tree PID             every object of PID's windows, depth first, as
                            a JSON list of {"role", "name"}
"""
import json
import os
import sys

import dbus
import dbus.service

WATCHER = 'org.kde.StatusNotifierWatcher'
WATCHER_PATH = '/StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
MENU = 'com.canonical.dbusmenu'
PROPS = 'org.freedesktop.DBus.Properties'
ATSPI_ROOT = '/org/a11y/atspi/accessible/root'
ATSPI_ACCESSIBLE = 'org.a11y.atspi.Accessible'

# AT-SPI state bits.
STATES = {'active': 1, 'enabled': 8, 'focused': 12, 'iconified': 15, 'showing': 24,
          'visible': 30, 'checked': 4, 'sensitive': 23}


def session_bus():
    address = os.environ.get('DBUS_SESSION_BUS_ADDRESS', '')
    if not address.startswith('unix:path=') or os.environ.get('DESKTOP_DIR', '\0') not in address:
        sys.exit('refusing to use a session bus outside the test folder: ' + address)
    return dbus.SessionBus()


def plain(value):
    """D-Bus values as JSON-friendly Python values."""
    if isinstance(value, (dbus.Array, list)):
        if getattr(value, 'signature', None) == 'y':
            return len(value)
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Struct, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16,
                          dbus.UInt32, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.ByteArray):
        return len(value)
    return value


# --- the tray host -------------------------------------------------------------

class Watcher(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, WATCHER_PATH)
        self.bus = bus
        self.log = log
        self.items = []

    def record(self, **entry):
        with open(self.log, 'a', encoding='utf-8') as out:
            out.write(json.dumps(entry, ensure_ascii=False) + '\n')

    @dbus.service.method(WATCHER, in_signature='s', out_signature='', sender_keyword='sender')
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name or, as Qt does, its object path.
        path = service if service.startswith('/') else '/StatusNotifierItem'
        name = sender if service.startswith('/') else service
        item = f'{name}{path}'
        if item not in self.items:
            self.items.append(item)
        self.record(event='registered', service=str(service), sender=str(sender), item=item)
        for signal in ('NewIcon', 'NewToolTip', 'NewTitle', 'NewStatus', 'NewAttentionIcon'):
            self.bus.add_signal_receiver(
                lambda *args, member=signal: self.record(event=member, args=plain(list(args))),
                signal_name=signal, dbus_interface=ITEM, bus_name=name)
        self.bus.add_signal_receiver(
            lambda *args: self.record(event='LayoutUpdated'),
            signal_name='LayoutUpdated', dbus_interface=MENU, bus_name=name)
        self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature='s', out_signature='')
    def RegisterStatusNotifierHost(self, service):
        self.record(event='host', service=str(service))

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature='')
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    # Clients that introspect (Qt does) learn the properties from here.
    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature='', out_signature='s',
                         path_keyword='object_path', connection_keyword='connection')
    def Introspect(self, object_path, connection):
        xml = super().Introspect(object_path, connection)
        properties = ('<property name="RegisteredStatusNotifierItems" type="as" access="read"/>'
                      '<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>'
                      '<property name="ProtocolVersion" type="i" access="read"/>')
        return xml.replace(f'<interface name="{WATCHER}">',
                           f'<interface name="{WATCHER}">{properties}')

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        if interface != WATCHER:
            return {}
        return {'RegisteredStatusNotifierItems': dbus.Array(self.items, signature='s'),
                'IsStatusNotifierHostRegistered': True,
                'ProtocolVersion': dbus.Int32(0)}


def run_watcher(log):
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
    DBusGMainLoop(set_as_default=True)
    bus = session_bus()
    watcher = Watcher(bus, log)
    # A host of our own is registered, as the panel of a desktop registers it.
    host = dbus.service.BusName(f'org.kde.StatusNotifierHost-{os.getpid()}', bus)
    name = dbus.service.BusName(WATCHER, bus)

    def dropped(owner, old, new):
        for item in list(watcher.items):
            if item.startswith(owner) and not new:
                watcher.items.remove(item)
                watcher.record(event='unregistered', item=item)
                watcher.StatusNotifierItemUnregistered(item)

    bus.add_signal_receiver(dropped, signal_name='NameOwnerChanged',
                            dbus_interface='org.freedesktop.DBus')
    watcher.record(event='ready', watcher=str(name.get_name()), host=str(host.get_name()))
    GLib.MainLoop().run()


def the_item(bus):
    items = bus.get_object(WATCHER, WATCHER_PATH).Get(
        WATCHER, 'RegisteredStatusNotifierItems', dbus_interface=PROPS)
    if not items:
        sys.exit('no item registered')
    name, _, path = str(items[-1]).partition('/')
    return bus.get_object(name, '/' + path)


def menu_entries(layout):
    """The entries of a GetLayout node as a user can reach them, depth first;
    a hidden entry is left out with all it holds."""
    entry_id, properties, children = layout
    entry = {'id': int(entry_id), **{str(k): plain(v) for k, v in properties.items()}}
    if not entry.get('visible', True):
        return []
    entries = [entry]
    for child in children:
        entries += menu_entries(child)
    return entries


def item_menu(bus, item):
    menu_path = item.Get(ITEM, 'Menu', dbus_interface=PROPS)
    menu = bus.get_object(item.bus_name, menu_path)
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature='s'), dbus_interface=MENU)
    return menu, menu_entries(layout)


def sni_item():
    bus = session_bus()
    item = the_item(bus)
    props = {str(k): plain(v) for k, v in item.GetAll(ITEM, dbus_interface=PROPS).items()}
    _, props['menu_entries'] = item_menu(bus, item)
    print(json.dumps(props, ensure_ascii=False, indent=1))


def sni_activate(x, y):
    bus = session_bus()
    the_item(bus).Activate(dbus.Int32(x), dbus.Int32(y), dbus_interface=ITEM)


def sni_menu_click(text):
    bus = session_bus()
    menu, entries = item_menu(bus, the_item(bus))
    for entry in entries:
        if entry.get('label', '').replace('_', '') == text:
            menu.Event(dbus.Int32(entry['id']), 'clicked', dbus.Int32(0), dbus.UInt32(0),
                       dbus_interface=MENU)
            return
    sys.exit(f'no menu entry "{text}"')


# --- accessibility ---------------------------------------------------------------

class A11yBus(dbus.service.Object):
    @dbus.service.method('org.a11y.Bus', in_signature='', out_signature='s')
    def GetAddress(self):
        return os.environ['DBUS_SESSION_BUS_ADDRESS']

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return True

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {'IsEnabled': True, 'ScreenReaderEnabled': True}


def run_a11y_bus():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
    DBusGMainLoop(set_as_default=True)
    bus = session_bus()
    A11yBus(bus, '/org/a11y/bus')
    _name = dbus.service.BusName('org.a11y.Bus', bus)
    GLib.MainLoop().run()


def accessible_roots(bus, pid):
    daemon = bus.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')
    for name in daemon.ListNames(dbus_interface='org.freedesktop.DBus'):
        if not name.startswith(':'):
            continue
        try:
            if daemon.GetConnectionUnixProcessID(name, dbus_interface='org.freedesktop.DBus') != pid:
                continue
            root = bus.get_object(name, ATSPI_ROOT, introspect=False)
            root.GetChildCount(dbus_interface=ATSPI_ACCESSIBLE, timeout=5)
            yield name, root
        except dbus.exceptions.DBusException:
            continue


def find_accessible(pid, wanted, role):
    """Depth first through the program's tree: the first object named wanted
    (its mnemonic's & left out) of that role ("push button", "frame", ...)."""
    bus = session_bus()
    for name, root in accessible_roots(bus, pid):
        stack = [root]
        seen = 0
        while stack and seen < 2000:
            node = stack.pop()
            seen += 1
            label = str(node.Get(ATSPI_ACCESSIBLE, 'Name', dbus_interface=PROPS))
            if label.replace('&', '') == wanted and \
                    str(node.GetRoleName(dbus_interface=ATSPI_ACCESSIBLE)) == role:
                return bus, name, node, label
            children = node.GetChildren(dbus_interface=ATSPI_ACCESSIBLE)
            stack += [bus.get_object(str(c[0]), c[1], introspect=False) for c in reversed(children)]
    sys.exit(f'no accessible {role} "{wanted}" in process {pid}')


def a11y_tree(pid):
    bus = session_bus()
    found = []
    for _, root in accessible_roots(bus, pid):
        stack = [root]
        while stack and len(found) < 2000:
            node = stack.pop()
            found.append({'role': str(node.GetRoleName(dbus_interface=ATSPI_ACCESSIBLE)),
                          'name': str(node.Get(ATSPI_ACCESSIBLE, 'Name', dbus_interface=PROPS))})
            children = node.GetChildren(dbus_interface=ATSPI_ACCESSIBLE)
            stack += [bus.get_object(str(c[0]), c[1], introspect=False) for c in reversed(children)]
    print(json.dumps(found, ensure_ascii=False))


def a11y_find(pid, role, wanted):
    _, _, node, label = find_accessible(pid, wanted, role)
    words = node.GetState(dbus_interface=ATSPI_ACCESSIBLE)
    bits = sum(int(w) << (32 * i) for i, w in enumerate(words))
    print(json.dumps({'name': label,
                      'role': str(node.GetRoleName(dbus_interface=ATSPI_ACCESSIBLE)),
                      'states': sorted(s for s, b in STATES.items() if bits >> b & 1)},
                     ensure_ascii=False))


def a11y_press(pid, role, wanted):
    _, _, node, _ = find_accessible(pid, wanted, role)
    node.DoAction(0, dbus_interface='org.a11y.atspi.Action')


def main(argv):
    commands = {
        'sni-watcher': (run_watcher, 1), 'a11y-bus': (run_a11y_bus, 0),
        'sni-item': (sni_item, 0), 'sni-activate': (lambda x, y: sni_activate(int(x), int(y)), 2),
        'sni-menu-click': (sni_menu_click, 1),
        'a11y-find': (lambda p, r, n: a11y_find(int(p), r, n), 3),
        'a11y-press': (lambda p, r, n: a11y_press(int(p), r, n), 3),
        'a11y-tree': (lambda p: a11y_tree(int(p)), 1),
    }
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        sys.exit(__doc__)
    commands[argv[1]][0](*argv[2:])


if __name__ == '__main__':
    main(sys.argv)
