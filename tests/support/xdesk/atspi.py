# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What a screen reader finds in the program, read through AT-SPI (pyatspi):
the accessible tree, its events, actions and values, on a private
accessibility bus."""

import collections
import os
import time

from .failure import check, require_tools, wait_for
from .layout import PROGRAM_NAME


def atspi():
    """pyatspi, imported when a test first reads the accessible tree: only the
    AT-SPI tests need it, and it is a Debian package that another Python may
    lack. They import it themselves before their first test, so that it asks
    for the accessibility bus only once the test has pointed the bus at its own
    display (private_accessibility_bus)."""
    import pyatspi
    return pyatspi


DESCRIPTION_CHANGED = "object:property-change:accessible-description"
FOCUSED = "object:state-changed:focused"
SHOWING = "object:state-changed:showing"  # a notification shown, for one
EVENT_TYPES = (DESCRIPTION_CHANGED, FOCUSED, SHOWING)
# description: the source's, read as the event comes in, for the events of
# something shown (a notification's text).
Event = collections.namedtuple("Event", "type name role detail1 time description")


def event_of(event):
    source = event.source
    if source is None:
        return Event(event.type, None, None, event.detail1, time.monotonic(), None)
    description = None
    if event.type == SHOWING:
        try:
            description = source.description
        except Exception:  # gone already; the event still counts
            description = None
    return Event(event.type, source.name, source.getRole(), event.detail1, time.monotonic(),
                 description)


class Reader:
    """The program's accessible tree, as a screen reader reaches it."""

    def __init__(self, desk):
        os.environ["DISPLAY"] = desk.display
        self.desk = desk
        self.app = None
        self.events = []
        # Listening from before the program starts: Qt's bridge sends only the
        # events that someone listens for, and learns of the listeners when it
        # connects.
        self.listener = lambda event: self.events.append(event_of(event))
        atspi().Registry.registerEventListener(self.listener, *EVENT_TYPES)

    def wait_for_application(self, timeout=30):
        def registered():
            self.pump()
            for app in atspi().Registry.getDesktop(0):
                if app is not None and app.name == PROGRAM_NAME:
                    return app
            return None

        self.app = self.desk.wait_for(registered, timeout, "%s never showed up in the AT-SPI "
                                      "registry" % PROGRAM_NAME, 0.1)

    def close(self):
        atspi().Registry.deregisterEventListener(self.listener, *EVENT_TYPES)

    @staticmethod
    def pump():
        """Delivers the events that have come in."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def find_all(self, role, name=None, under=None):
        found = []

        def walk(node):
            for child in node:
                if child is None:
                    continue
                if child.getRole() == role and (name is None or child.name == name):
                    found.append(child)
                walk(child)

        walk(under or self.app)
        return found

    def one(self, role, name, under=None):
        found = self.find_all(role, name, under)
        check(len(found) == 1, "%d objects with role %s named %r, not one; the tree:\n%s"
              % (len(found), role, name, self.dump()))
        return found[0]

    def dump(self):
        lines = []

        def walk(node, depth):
            for child in node:
                if child is not None:
                    lines.append("  " * depth + "%s %r %r"
                                 % (child.getRoleName(), child.name, child.description))
                    walk(child, depth + 1)

        walk(self.app, 0)
        return "\n".join(lines)

    def wait_for(self, predicate, timeout, message):
        def pumped():
            self.pump()
            return predicate()

        return wait_for(pumped, timeout, message, 0.05)


def notifications(events):
    """The notifications shown among the events: their descriptions."""
    return [e.description for e in events
            if e.type == SHOWING and e.detail1 == 1 and e.role == atspi().ROLE_NOTIFICATION]


def do_action(accessible, name):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check(name in names, "%r offers the actions %s, not %r" % (accessible.name, names, name))
    check(actions.doAction(names.index(name)),
          "%r refused the action %r" % (accessible.name, name))


def value_of(spin):
    value = spin.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement


def set_value(spin, value):
    spin.queryValue().currentValue = float(value)


def private_accessibility_bus(desk):
    """Has the session bus start at-spi2-core's accessibility bus for this
    desktop: with its display and runtime directory, so that its socket and
    the AT_SPI_BUS property on the root window are this test's alone, even
    with other tests running beside it."""
    require_tools(["dbus-update-activation-environment"])
    desk.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR", "HOME",
              "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"])
