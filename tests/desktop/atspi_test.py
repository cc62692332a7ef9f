#!/usr/bin/env python3
"""What a screen reader finds in the program, read through AT-SPI.

    dbus-run-session -- atspi_test.py TEST PROGRAM

Runs the program on its own Xvfb + openbox desktop (xdesk) with Qt's
accessibility bridge switched on, and reads its accessible tree the way Orca
does, through pyatspi on the session bus that dbus-run-session provides (the
accessibility bus and registry of at-spi2-core start on demand there).
"""

import collections
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import xdesk  # noqa: E402
from xdesk import (PROGRAM_NAME, RIGHT_PANEL, Program, TestFailure, check,  # noqa: E402
                   component_colour, is_component_like)

try:
    # Loaded here, before any test: pyatspi asks for the accessibility bus
    # only when first used, which is after each test has pointed the bus's
    # start-up at its own display (private_accessibility_bus below).
    import pyatspi  # noqa: E402
    from gi.repository import GLib  # noqa: E402
except ImportError as missing:
    print("FAIL: %s: install the Debian package python3-pyatspi and run this with "
          "Debian's python3" % missing, file=sys.stderr)
    sys.exit(1)

POINTS_NAME = "Введите количество точек"
DISTANCE_NAME = "Введите расстояние"
UP_NAME = "Больше"
DOWN_NAME = "Меньше"
PICTURE_NAME = "Граф"

# The Russian forms of the three nouns: after 1 (21, 31, ...), after 2 to 4
# (22 to 24, ...), after the rest (and 11 to 14).
NOUNS = {
    "points": ("точка", "точки", "точек"),
    "edges": ("ребро", "ребра", "рёбер"),
    "components": ("компонента", "компоненты", "компонент"),
}


def plural_index(n):
    if 11 <= n % 100 <= 14:
        return 2
    if n % 10 == 1:
        return 0
    if 2 <= n % 10 <= 4:
        return 1
    return 2


DESCRIPTION = re.compile(r"^(\d+) (\S+), (\d+) (\S+), (\d+) (\S+): "
                         r"(\{[\d, ]*\}(?:, \{[\d, ]*\})*)$")


def parse_description(text):
    """The counts and components a description tells, checked for form:
    {"points": n, "edges": e, "components": [[vertices], ...]}."""
    m = DESCRIPTION.match(text)
    check(m is not None, "the picture's description %r is not \"N точек, E рёбер, "
          "C компонент: {...}, ...\"" % text)
    counts = {}
    for i, key in enumerate(("points", "edges", "components")):
        number, noun = int(m.group(1 + 2 * i)), m.group(2 + 2 * i)
        wanted = NOUNS[key][plural_index(number)]
        check(noun == wanted, "%r: after %d the word is %r, not %r" % (text, number, wanted, noun))
        counts[key] = number
    groups = [[int(v) for v in g.split(", ")] for g in re.findall(r"\{([\d, ]*)\}", m.group(7))]
    n = counts["points"]
    check(len(groups) == counts["components"],
          "%r: %d components counted, %d listed" % (text, counts["components"], len(groups)))
    check(sorted(v for g in groups for v in g) == list(range(n)),
          "%r: the components do not split the vertices 0 to %d" % (text, n - 1))
    firsts = [g[0] for g in groups]
    check(all(g == sorted(g) for g in groups) and firsts == sorted(firsts),
          "%r: the vertices or the components are out of order" % text)
    # A graph with these components has at least a spanning tree in each and
    # at most every pair inside each.
    least = n - len(groups)
    most = sum(len(g) * (len(g) - 1) // 2 for g in groups)
    check(least <= counts["edges"] <= most,
          "%r: %d edges cannot join these components (%d to %d)"
          % (text, counts["edges"], least, most))
    counts["groups"] = groups
    return counts


EVENT_TYPES = ("object:property-change:accessible-description", "object:state-changed:focused")
Event = collections.namedtuple("Event", "type name role detail1 time")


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
        self.listener = lambda event: self.events.append(Event(
            event.type, event.source.name if event.source else None,
            event.source.getRole() if event.source else None, event.detail1, time.monotonic()))
        pyatspi.Registry.registerEventListener(self.listener, *EVENT_TYPES)

    def wait_for_application(self, timeout=30):
        def registered():
            self.pump()
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == PROGRAM_NAME:
                    return app
            return None

        self.app = self.desk.wait_for(registered, timeout, "%s never showed up in the AT-SPI "
                                      "registry" % PROGRAM_NAME, 0.1)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.listener, *EVENT_TYPES)

    @staticmethod
    def pump():
        """Delivers the events that have come in."""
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

        return xdesk.Desktop.wait_for(pumped, timeout, message, 0.05)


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
    xdesk.require_tools(["dbus-update-activation-environment"])
    desk.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR", "HOME",
              "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"])


def start(desk, binary):
    private_accessibility_bus(desk)
    reader = Reader(desk)
    desk.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    program = Program(desk, binary)
    reader.wait_for_application()
    return program, reader


def session():
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
          "no session bus: run this test under dbus-run-session")
    return xdesk.Desktop()


# -- the fields and their arrows ----------------------------------------------

FIELDS = [(POINTS_NAME, 5, 1, 20), (DISTANCE_NAME, 50, 0, 100)]


def focus_by_tab(desk, reader, name):
    """Tab until the object named `name` tells of taking the focus; returns its role."""
    for _ in range(len(FIELDS) + 2):
        reader.events.clear()
        desk.xdotool("key", "Tab")
        try:
            event = reader.wait_for(
                lambda: next((e for e in reader.events if e.type.endswith("focused")
                              and e.detail1 == 1), None), 10, "Tab moved no focus")
        except TestFailure:
            continue
        if event.name == name:
            return event.role
    raise TestFailure("Tab never brought the focus to %r" % name)


def test_fields(binary):
    with session() as desk:
        program, reader = start(desk, binary)
        program.wait_for_first_paint()
        # Tabbed to, a field is heard as a spin button with its name and text.
        for name, value, *_ in FIELDS:
            role = focus_by_tab(desk, reader, name)
            check(role == pyatspi.ROLE_SPIN_BUTTON,
                  "Tab to %r focuses a %s, not a spin button" % (name, role))
            spin = reader.one(pyatspi.ROLE_SPIN_BUTTON, name)
            check(spin.getState().contains(pyatspi.STATE_FOCUSED), "%r is not focused" % name)
            shown = spin.queryText().getText(0, -1)
            check(shown == str(value), "the spin button %r reads %r" % (name, shown))
        for name, value, low, high in FIELDS:
            spin = reader.one(pyatspi.ROLE_SPIN_BUTTON, name)
            check(value_of(spin) == (value, low, high, 1),
                  "%r: value, minimum, maximum, step %s, not %s"
                  % (name, value_of(spin), (value, low, high, 1)))
            # The field inside takes the focus; it carries the same name.
            field = reader.one(pyatspi.ROLE_TEXT, name, under=spin)
            text = field.queryText()
            check(text.getText(0, -1) == str(value), "%r shows %r" % (name, text.getText(0, -1)))
            up = reader.one(pyatspi.ROLE_PUSH_BUTTON, UP_NAME, under=spin)
            down = reader.one(pyatspi.ROLE_PUSH_BUTTON, DOWN_NAME, under=spin)

            # Pressing the arrows as a screen reader does steps by one.
            do_action(up, "Press")
            reader.wait_for(lambda: value_of(spin)[0] == value + 1, 10,
                            "%r: Press on %r left %s" % (name, UP_NAME, value_of(spin)[0]))
            do_action(down, "Press")
            do_action(down, "Press")
            reader.wait_for(lambda: value_of(spin)[0] == value - 1, 10,
                            "%r: Press twice on %r left %s" % (name, DOWN_NAME,
                                                               value_of(spin)[0]))
            # So do the spin button's own actions, within the range.
            do_action(spin, "Increase")
            reader.wait_for(lambda: value_of(spin)[0] == value, 10,
                            "%r: Increase left %s" % (name, value_of(spin)[0]))
            set_value(spin, high + 7)
            reader.wait_for(lambda: value_of(spin)[0] == high, 10,
                            "%r: setting %d left %s, not the maximum"
                            % (name, high + 7, value_of(spin)[0]))
            do_action(spin, "Increase")
            reader.pump()
            check(value_of(spin)[0] == high, "%r: Increase went past the maximum" % name)
            check(field.queryText().getText(0, -1) == str(high),
                  "%r shows %r after the value was set" % (name, field.queryText().getText(0, -1)))
            print("%r: spin button %s, with %r and %r" % (name, value_of(spin), UP_NAME, DOWN_NAME))
        # The labels are there as plain text, tied to no field.
        for name, *_ in FIELDS:
            label = reader.one(pyatspi.ROLE_LABEL, name)
            targets = [r for r in label.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            check(not targets, "the label %r is tied to a field" % name)
        reader.close()
        check(program.alive(), "the program exited")


# -- the picture in words ----------------------------------------------------


def test_description(binary):
    with session() as desk:
        program, reader = start(desk, binary)
        picture = reader.one(pyatspi.ROLE_IMAGE, PICTURE_NAME)
        first = parse_description(picture.description)
        check(first["points"] == 5, "the first graph is described with %d points, not 5: %r"
              % (first["points"], picture.description))
        print("at start: %r" % picture.description)

        # Settings that give several components, set as a screen reader sets them.
        points, distance = 12, 20
        for name, value in ((POINTS_NAME, points), (DISTANCE_NAME, distance)):
            spin = reader.one(pyatspi.ROLE_SPIN_BUTTON, name)
            set_value(spin, value)
            reader.wait_for(lambda: value_of(spin)[0] == value, 10, "%r did not take %d"
                            % (name, value))
        ok = reader.one(pyatspi.ROLE_PUSH_BUTTON, "OK")
        matched = False
        for attempt in range(1, 6):
            image = program.paint_box()
            reader.events.clear()
            do_action(ok, "Press")
            program.wait_for_change(image)
            if attempt == 1:
                # From 5 points to 12: the words must change, and be announced.
                reader.wait_for(lambda: picture.description.startswith("%d точек" % points), 20,
                                "after OK the description is %r" % picture.description)
                reader.wait_for(lambda: any(e.name == PICTURE_NAME for e in reader.events),
                                10, "the new description %r was not announced"
                                % picture.description)
            now = parse_description(picture.description)
            check(now["points"] == points, "after OK: %r" % picture.description)
            # The description is the drawn graph's: the right panel shows the
            # colours of exactly the components it lists (unless one lies
            # hidden under the discs of others, which a new graph rules out).
            described = {component_colour(points, g[0]) for g in now["groups"]}
            still = program.wait_for_still()
            shown = {p for _, _, p in still.pixels(RIGHT_PANEL) if is_component_like(p)}
            check(shown <= described,
                  "the panel shows colours %s that the description %r has no component for "
                  "(it gives %s)" % (sorted(shown - described), picture.description,
                                     sorted(described)))
            print("OK %d: %r, %d of its %d component colours shown%s"
                  % (attempt, picture.description, len(shown), len(described),
                     ", announced" if any(e.name == PICTURE_NAME for e in reader.events)
                     else ""))
            if shown == described:
                matched = True
                break
        check(matched, "no new description matched the colours drawn in five tries")
        reader.close()
        check(program.alive(), "the program exited")


TESTS = {
    "fields": test_fields,
    "description": test_description,
}


def main(argv):
    return xdesk.run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
