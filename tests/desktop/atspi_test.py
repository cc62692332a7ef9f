#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What a screen reader finds in the program, read through AT-SPI.

    dbus-run-session -- atspi_test.py TEST PROGRAM

Runs the program on its own Xvfb + openbox desktop (xdesk) with Qt's
accessibility bridge switched on, and reads its accessible tree the way Orca
does, through pyatspi on the session bus that dbus-run-session provides (the
accessibility bus and registry of at-spi2-core start on demand there).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from xdesk.atspi import (DESCRIPTION_CHANGED, SHOWING, Reader, do_action,  # noqa: E402
                         notifications, private_accessibility_bus, set_value, value_of)
from xdesk.desktop import Desktop  # noqa: E402
from xdesk.failure import TestFailure, check  # noqa: E402
from xdesk.layout import RIGHT_PANEL, component_colour, is_component_like  # noqa: E402
from xdesk.program import Program  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.words import (DISTANCE_NAME, DOWN_NAME, PICTURE_NAME, POINTS_NAME, UP_NAME,  # noqa: E402
                         parse_description)

try:
    # Loaded here, before any test: pyatspi asks for the accessibility bus
    # only when first used, which is after each test has pointed the bus's
    # start-up at its own display (xdesk.atspi.private_accessibility_bus).
    # GLib delivers its events (xdesk.atspi.Reader.pump).
    import pyatspi  # noqa: E402
    from gi.repository import GLib  # noqa: E402,F401
except ImportError as missing:
    print("FAIL: %s: install the Debian package python3-pyatspi and run this with "
          "Debian's python3" % missing, file=sys.stderr)
    sys.exit(1)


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
    return Desktop()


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


# -- the news of a key in a field ---------------------------------------------

CARET_MOVED = "object:text-caret-moved"
TEXT_CHANGED = "object:text-changed"
SELECTION_CHANGED = "object:text-selection-changed"
VALUE_CHANGED = "object:property-change:accessible-value"
NEWS_TYPES = (CARET_MOVED, TEXT_CHANGED, SELECTION_CHANGED, VALUE_CHANGED)

SPIN = "spin button"
FIELD = "text"  # the spin button's field


def caret(by=SPIN):
    return (CARET_MOVED, by, None)


def value():
    return (VALUE_CHANGED, SPIN, None)


def inserted(text, by=FIELD):
    return (TEXT_CHANGED + ":insert", by, text)


def deleted(text, by=FIELD):
    return (TEXT_CHANGED + ":delete", by, text)


def selection():
    return (SELECTION_CHANGED, FIELD, None)


# In the points field, from "5" as Tab leaves it (all selected, the caret at
# its end): a key, the text and caret it leaves, and the news a reader gets of
# it. A caret move comes once, from the spin button, which has the focus; what
# was typed or deleted comes from the field, as the text a reader echoes, with
# the spin button's new value; a selection from the field; a step's new text
# from the spin button, with its value. Each row leaves another text or caret
# than the row before, so that the program has answered the key when the
# reader sees it.
NEWS_ROWS = [
    ("Home", "Home", "5", 0, [selection(), caret()]),
    ("a digit typed", "2", "25", 1, [inserted("2"), value(), caret()]),
    ("Right", "Right", "25", 2, [caret()]),
    ("Left", "Left", "25", 1, [caret()]),
    ("Ctrl+Left", "ctrl+Left", "25", 0, [caret()]),
    ("Ctrl+Right", "ctrl+Right", "25", 2, [caret()]),
    ("BackSpace", "BackSpace", "2", 1, [deleted("5"), value(), caret()]),
    ("Shift+Home", "shift+Home", "2", 0, [selection(), caret()]),
    ("Shift+End", "shift+End", "2", 1, [selection(), caret()]),
    ("Up", "Up", "3", 1, [value(), deleted("2", SPIN), inserted("3", SPIN)]),
    ("Up again", "Up", "4", 1, [value(), deleted("3", SPIN), inserted("4", SPIN)]),
    ("Down", "Down", "3", 1, [value(), deleted("4", SPIN), inserted("3", SPIN)]),
    ("Left then Delete", "Left Delete", "", 0, [caret(), deleted("3"), value()]),
]


def news_of(event):
    try:
        role = event.source.getRoleName()
    except Exception:  # gone already; the event still counts
        role = None
    text = event.any_data if event.type.startswith(TEXT_CHANGED) else None
    return (event.type, role, text)


def test_news(binary):
    """The news a reader gets of each key in a field: each caret move once."""
    with session() as desk:
        news = []

        def listener(event):
            news.append(news_of(event))

        pyatspi.Registry.registerEventListener(listener, *NEWS_TYPES)
        try:
            program, reader = start(desk, binary)
            focus_by_tab(desk, reader, POINTS_NAME)
            spin = reader.one(pyatspi.ROLE_SPIN_BUTTON, POINTS_NAME)
            text = spin.queryText()
            reader.wait_for(lambda: (text.getText(0, -1), text.caretOffset) == ("5", 1), 10,
                            "the points field does not hold 5 with the caret at its end")
            faults = []
            for what, keys, shown, offset, expected in NEWS_ROWS:
                reader.pump()
                news.clear()
                desk.xdotool("key", *keys.split())
                # The program answers the reader after it has handled the
                # keys, and what it sent before comes before its answer.
                reader.wait_for(lambda: (text.getText(0, -1), text.caretOffset) == (shown, offset),
                                10, "%s: the field holds %r with the caret at %d, not %r at %d"
                                % (what, text.getText(0, -1), text.caretOffset, shown, offset))
                reader.pump()
                got = list(news)
                print("%s: %r" % (what, got))
                if sorted(got, key=repr) != sorted(expected, key=repr):
                    faults.append("%s: a reader got %r, not %r" % (what, got, expected))
            check(not faults, "\n".join(faults))
            reader.close()
            check(program.alive(), "the program exited")
        finally:
            pyatspi.Registry.deregisterEventListener(listener, *NEWS_TYPES)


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
                # From 5 points to 12: the words must change, and the
                # picture tell of it.
                reader.wait_for(lambda: picture.description.startswith("%d точек" % points), 20,
                                "after OK the description is %r" % picture.description)
                reader.wait_for(lambda: any(e.name == PICTURE_NAME and
                                            e.type == DESCRIPTION_CHANGED for e in reader.events),
                                10, "after OK the picture sent no %s event for its new "
                                "description %r" % (DESCRIPTION_CHANGED, picture.description))
            # Every OK tells the new graph aloud: a notification shown (role
            # notification, showing) whose description is the picture's.
            check_announced(reader, picture, attempt)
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
            print("OK %d: %r, %d of its %d component colours shown, announced"
                  % (attempt, picture.description, len(shown), len(described)))
            if shown == described:
                matched = True
                break
        check(matched, "no new description matched the colours drawn in five tries")
        reader.close()
        check(program.alive(), "the program exited")


def check_announced(reader, picture, attempt):
    """After OK a notification carries the picture's new description to a
    screen reader."""
    try:
        reader.wait_for(lambda: picture.description in notifications(reader.events), 10, "")
    except TestFailure:
        raise TestFailure(
            "OK %d: no notification (%s from an object of role notification) carried the "
            "picture's description %r; the notifications shown carried %s"
            % (attempt, SHOWING, picture.description, notifications(reader.events))) from None


# -- the window as a whole --------------------------------------------------------

# A sighted user reads the window from the top, and each line from the left;
# so does a reader that walks the tree (Orca's flat review and structural
# navigation), whatever the Tab order.
READING_ORDER = [("image", PICTURE_NAME), ("label", POINTS_NAME), ("spin button", POINTS_NAME),
                 ("label", DISTANCE_NAME), ("spin button", DISTANCE_NAME), ("push button", "OK"),
                 ("push button", "CANCEL")]


def walk(node, depth=0):
    for child in node:
        if child is not None:
            yield child, depth
            yield from walk(child, depth + 1)


def actions_of(accessible):
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def test_tree(binary):
    """The window's objects in reading order, each inside the window, and
    none that does nothing offering an action."""
    with session() as desk:
        program, reader = start(desk, binary)
        program.wait_for_first_paint()
        objects = list(walk(reader.app))
        order = [(a.getRoleName(), a.name) for a, _ in objects
                 if (a.getRoleName(), a.name) in READING_ORDER]
        check(order == READING_ORDER, "the tree reads %s, not %s" % (order, READING_ORDER))
        frame = next(a for a, depth in objects if depth == 0)
        outer = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for accessible, _ in objects:
            box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            check(outer.x <= box.x and outer.y <= box.y and box.x + box.width <= outer.x +
                  outer.width and box.y + box.height <= outer.y + outer.height,
                  "%s %r at %s reaches out of the window at %s" % (
                      accessible.getRoleName(), accessible.name,
                      (box.x, box.y, box.width, box.height),
                      (outer.x, outer.y, outer.width, outer.height)))
            if accessible.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_IMAGE):
                check(not actions_of(accessible), "%s %r offers the actions %s, which do nothing"
                      % (accessible.getRoleName(), accessible.name, actions_of(accessible)))
        print("reading order %s; %d objects inside the window" % (
            [name for _, name in order], len(objects)))
        reader.close()
        check(program.alive(), "the program exited")


TESTS = {
    "fields": test_fields,
    "tree": test_tree,
    "description": test_description,
    "news": test_news,
}


def main(argv):
    return run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
