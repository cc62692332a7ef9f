#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What a Windows screen reader finds in the program (connected-components.exe)
and hears from it, through UI Automation, under Wine.

    uia_test.py TEST PROGRAM.exe

TEST is one of the names in TESTS below. Wine's UI Automation has no client
side and drops the events Qt raises, so a stand-in for uiautomationcore.dll
(tests/windows/uia, built by the test build; its folder in CC_UIA_STAND_IN)
takes its place in the test's Wine prefix: it logs each call Qt's bridge
makes, and walks the window's providers in the program, the way a reader
does, when Qt hands the window's over (xdesk.wine: WinePrefix, UiaLog). A
client stand-in sends the window the first WM_GETOBJECT a reader sends, which
turns Qt's UI Automation on.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from xdesk.clipboard import Clipboard  # noqa: E402
from xdesk.desktop import session  # noqa: E402
from xdesk.drawing import cover_and_uncover, set_dense_graph  # noqa: E402
from xdesk.failure import TestFailure, check, require_tools  # noqa: E402
from xdesk.layout import CAPTION, OK  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.wine import WinePrefix, WineProgram  # noqa: E402
from xdesk.words import (DISTANCE_NAME, DOWN_NAME, PICTURE_NAME, POINTS_NAME,  # noqa: E402
                         UP_NAME, parse_description)

# UI Automation's control types, patterns, events and properties
# (UIAutomationClient.h) that the checks read.
BUTTON, EDIT, IMAGE, SPINNER, TEXT, CUSTOM, GROUP, WINDOW = (
    50000, 50004, 50006, 50016, 50020, 50025, 50026, 50032)
TYPE_NAMES = {BUTTON: "Button", EDIT: "Edit", IMAGE: "Image", SPINNER: "Spinner", TEXT: "Text",
              CUSTOM: "Custom", GROUP: "Group", WINDOW: "Window"}
FOCUS_CHANGED = 20005
VALUE = 30045
RANGE_VALUE = 30047
NOTIFICATION_KIND_OTHER = 4
IMPORTANT_MOST_RECENT = 1

WAIT = 10


def stand_in(windows="10 1709"):
    """The stand-in's folder: that of Windows 10 1709 and later, or of
    Windows before it ("before 1709"), which lacks UiaRaiseNotificationEvent."""
    folder = os.environ.get("CC_UIA_STAND_IN", "")
    if windows == "before 1709":
        folder = os.path.join(folder, "before-1709")
    check(os.path.isfile(os.path.join(folder, "uiautomationcore.dll")),
          "CC_UIA_STAND_IN (%r) holds no uiautomationcore.dll: run this through ctest after "
          "building the tests (target uia_stand_in)" % folder)
    return folder


class Reader:
    """The program under Wine with the stand-in, its tree read once."""

    def __init__(self, desk, wine, exe):
        self.desk = desk
        self.wine = wine
        self.log = wine.uia_log
        try:
            self.program = WineProgram(desk, wine, exe)
        except TestFailure as failure:
            raise TestFailure("%s; the program's output: %r" % (failure, desk.log("program")))
        self.tree = wine.uia_client()["tree"]

    def mark(self):
        return len(self.log.records())

    def calls(self, name, since):
        return self.log.calls(name, since=since)

    def wait_for_calls(self, name, since, count, what):
        return self.log.wait_for(
            lambda _records: len(self.calls(name, since)) >= count and self.calls(name, since),
            WAIT, lambda: "%s: %d %s, not %d; the log since: %s" % (
                what, len(self.calls(name, since)), name, count,
                [shown(r) for r in self.log.records()[since:]]))


def shown(record):
    """A log record in short, for a failure's message."""
    element = record.get("element", {})
    return "%s %s %r %s" % (record["call"], record.get("event", record.get("property", "")),
                            element.get("name"), record.get("new", record.get("text", "")))


def elements(tree, depth=0):
    """Every element of the tree, in the order a reader walks it, with its depth."""
    yield tree, depth
    for child in tree["children"]:
        yield from elements(child, depth + 1)


def one(tree, type_, name):
    found = [e for e, _ in elements(tree) if e["type"] == type_ and e["name"] == name]
    check(len(found) == 1, "%d elements of type %s named %r (the tree: %s)"
          % (len(found), TYPE_NAMES.get(type_, type_), name, outline(tree)))
    return found[0]


def outline(tree):
    return "; ".join("%s%s %r" % ("." * depth, TYPE_NAMES.get(e["type"], e["type"]), e["name"])
                     for e, depth in elements(tree))


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


# -- the tree ------------------------------------------------------------------


def window(tree):
    check(tree["type"] == WINDOW, "the root is a %s" % TYPE_NAMES.get(tree["type"], tree["type"]))
    return tree


def spinner(name, value, low, high):
    def find(tree):
        field = one(tree, SPINNER, name)
        check(field.get("range") == [value, low, high], "%r: RangeValue value, minimum, maximum "
              "%s, not %s" % (name, field.get("range"), [value, low, high]))
        check(field.get("value") == str(value), "%r reads %r" % (name, field.get("value")))
        edits = [c for c in field["children"] if c["type"] == EDIT]
        check(len(edits) == 1 and edits[0].get("value") == str(value),
              "%r: its edit is %s" % (name, edits))
        return field
    return find


def arrow(field, name):
    return lambda tree: one(one(tree, SPINNER, field), BUTTON, name)


def picture(tree):
    found = one(tree, IMAGE, PICTURE_NAME)
    words = parse_description(found["description"] or "")
    check(words["points"] == 5, "the first graph has %d points: %r"
          % (words["points"], found["description"]))
    return found


def has(pattern):
    return "offers %s" % pattern, lambda e: pattern in e["patterns"]


def lacks(pattern):
    return "offers no %s" % pattern, lambda e: pattern not in e["patterns"]


def named(expected):
    return "is named %r" % expected, lambda e: e["name"] == expected


# What a Windows reader finds: the element, found in the tree (a check of its
# own), and what is true of it.
READER_FINDS = [
    ("the window, named by its caption", window, [named(CAPTION), lacks("Invoke")]),
    ("the points field, a spinner named by its label, 5 in 1..20",
     spinner(POINTS_NAME, 5, 1, 20), [has("RangeValue")]),
    ("the distance field, a spinner named by its label, 50 in 0..100",
     spinner(DISTANCE_NAME, 50, 0, 100), [has("RangeValue")]),
    ("the points field's up arrow", arrow(POINTS_NAME, UP_NAME), [has("Invoke")]),
    ("the points field's down arrow", arrow(POINTS_NAME, DOWN_NAME), [has("Invoke")]),
    ("the distance field's up arrow", arrow(DISTANCE_NAME, UP_NAME), [has("Invoke")]),
    ("the distance field's down arrow", arrow(DISTANCE_NAME, DOWN_NAME), [has("Invoke")]),
    ("OK", lambda tree: one(tree, BUTTON, "OK"), [has("Invoke")]),
    ("CANCEL", lambda tree: one(tree, BUTTON, "CANCEL"), [has("Invoke")]),
    # An image's longer text is its FullDescription, which Narrator and NVDA
    # read after the name; HelpText is a tooltip's.
    ("the picture, an image with the graph in words in its FullDescription", picture,
     [lacks("Invoke")]),
    ("the points label, plain text", lambda tree: one(tree, TEXT, POINTS_NAME), []),
    ("the distance label, plain text", lambda tree: one(tree, TEXT, DISTANCE_NAME), []),
]

# A sighted user reads the window from the top, and each line from the left.
READING_ORDER = [(IMAGE, PICTURE_NAME), (TEXT, POINTS_NAME), (SPINNER, POINTS_NAME),
                 (TEXT, DISTANCE_NAME), (SPINNER, DISTANCE_NAME), (BUTTON, "OK"),
                 (BUTTON, "CANCEL")]


def facts_of(element):
    return {k: v for k, v in element.items() if k != "children"}


def table_faults(tree):
    """What the table finds wrong, a line for each row."""
    faults = []
    for what, find, facts in READER_FINDS:
        try:
            element = find(tree)
        except TestFailure as failure:
            faults.append("%s: %s" % (what, failure))
            continue
        wrong = [text for text, fact in facts if not fact(element)]
        if wrong:
            faults.append("%s: it should, but does not: %s; it is %s"
                          % (what, ", ".join(wrong), facts_of(element)))
        else:
            print("found %s: %s %r %s"
                  % (what, TYPE_NAMES.get(element["type"]), element["name"], element["patterns"]))
    return faults


def tree_faults(tree):
    """No Invoke on a group, every rectangle inside the window's, and the
    reading order."""
    faults = ["a group offers Invoke, which does nothing: %s" % facts_of(e)
              for e, _ in elements(tree) if e["type"] == GROUP and "Invoke" in e["patterns"]]
    outer = tree["rect"]
    faults += ["%s %r at %s reaches out of the window at %s"
               % (TYPE_NAMES.get(e["type"]), e["name"], e["rect"], outer)
               for e, _ in elements(tree) if not inside(e["rect"], outer)]
    order = [(e["type"], e["name"]) for e, _ in elements(tree)
             if (e["type"], e["name"]) in READING_ORDER]
    if order != READING_ORDER:
        faults.append("the reader walks %s, not %s" % (order, READING_ORDER))
    return faults


def test_tree(exe):
    """The table of what a reader finds; no Invoke on the groups; every
    rectangle inside the window's; the window in reading order."""
    with session() as desk, WinePrefix(desk, uia=stand_in()) as wine:
        tree = Reader(desk, wine, exe).tree
        print(outline(tree))
        faults = table_faults(tree) + tree_faults(tree)
        check(not faults, "\n  ".join(["what a reader finds is wrong:"] + faults))


# -- the events of the keys ----------------------------------------------------

# Tab from OK, which has the focus at start, round to it.
TAB_ORDER = [POINTS_NAME, DISTANCE_NAME, "CANCEL", "OK"]


def test_tab(exe):
    """Each Tab raises a focus change on the element that takes the focus."""
    with session() as desk, WinePrefix(desk, uia=stand_in()) as wine:
        reader = Reader(desk, wine, exe)
        for name in TAB_ORDER:
            since = reader.mark()
            desk.xdotool("key", "Tab")
            reader.log.wait_for(
                lambda _r: [e for e in reader.calls("UiaRaiseAutomationEvent", since)
                            if e["event"] == FOCUS_CHANGED],
                WAIT, lambda: "Tab to %r raised no focus change; the log since: %s"
                % (name, [shown(r) for r in reader.log.records()[since:]]))
            # Anything else the key raised is in the log once the window takes its next message.
            reader.wine.uia_client()
            focused = [e["element"] for e in reader.calls("UiaRaiseAutomationEvent", since)
                       if e["event"] == FOCUS_CHANGED]
            check([f["name"] for f in focused] == [name],
                  "Tab to %r raised focus changes on %s" % (name, [
                      (TYPE_NAMES.get(f["type"]), f["name"]) for f in focused]))
            check(focused[0]["focused"] is True, "%r has no keyboard focus" % name)
            print("Tab: focus changed on %s %r" % (TYPE_NAMES.get(focused[0]["type"]), name))


# Keys in a field: Tabs from OK to it, the key, the field and its value then.
VALUE_KEYS = [(1, "Up", POINTS_NAME, 6), (0, "Down", POINTS_NAME, 5),
              (1, "Down", DISTANCE_NAME, 49), (0, "Up", DISTANCE_NAME, 50)]


def test_up(exe):
    """Up and Down in a field raise a change of its RangeValue value."""
    with session() as desk, WinePrefix(desk, uia=stand_in()) as wine:
        reader = Reader(desk, wine, exe)
        for tabs, key, name, value in VALUE_KEYS:
            for _ in range(tabs):
                desk.xdotool("key", "Tab")
            since = reader.mark()
            desk.xdotool("key", key)

            def range_changes():
                return [c for c in reader.calls("UiaRaiseAutomationPropertyChangedEvent", since)
                        if c["property"] == RANGE_VALUE]

            reader.log.wait_for(
                lambda _r: range_changes(), WAIT,
                lambda: "%s in %r raised no RangeValue change; the log since: %s"
                % (key, name, [shown(r) for r in reader.log.records()[since:]]))
            reader.wine.uia_client()
            changes = range_changes()
            check([(c["element"]["name"], c["new"]) for c in changes] == [(name, value)],
                  "%s in %r raised RangeValue changes %s, not one to %d"
                  % (key, name, [(c["element"]["name"], c["new"]) for c in changes], value))
            check(changes[0]["element"]["type"] == SPINNER, "the change came from a %s"
                  % TYPE_NAMES.get(changes[0]["element"]["type"]))
            print("%s in %r: RangeValue now %s" % (key, name, changes[0]["new"]))


# -- the announcement after OK -------------------------------------------------


def check_announced(reader, since, how):
    """Exactly one notification since `since`, with the picture's words then."""
    reader.wait_for_calls("UiaRaiseNotificationEvent", since, 1, "OK by %s" % how)
    # A second one would come from the same press, before the window takes
    # the next message: the client's request is that message.
    reader.wine.uia_client()
    notes = reader.calls("UiaRaiseNotificationEvent", since)
    check(len(notes) == 1, "OK by %s raised %d notifications: %s"
          % (how, len(notes), [n["text"] for n in notes]))
    note = notes[0]
    words = one(note["tree"], IMAGE, PICTURE_NAME)["description"]
    check(note["text"] == words, "OK by %s: the notification says %r, the picture %r"
          % (how, note["text"], words))
    parse_description(note["text"])
    check((note["kind"], note["processing"]) == (NOTIFICATION_KIND_OTHER, IMPORTANT_MOST_RECENT),
          "OK by %s: notification kind %s, processing %s" % (how, note["kind"],
                                                             note["processing"]))
    check(note["element"]["type"] == CUSTOM and note["tree"]["type"] == WINDOW
          and note["tree"]["name"] == CAPTION,
          "OK by %s: the notification came from a %s whose fragment root is %s %r" % (
              how, TYPE_NAMES.get(note["element"]["type"]), TYPE_NAMES.get(note["tree"]["type"]),
              note["tree"]["name"]))
    print("OK by %s: one notification, %r" % (how, note["text"]))


def press(key):
    return lambda reader: reader.desk.xdotool("key", key)


def click_ok(reader):
    reader.program.click(OK)


def invoke_ok(reader):
    reader.wine.uia_client(invoke="OK")


OK_KEYS = [("Space", press("space")), ("Enter", press("Return")),
           ("the keypad's Enter", press("KP_Enter"))]
OK_POINTER = [("a click", click_ok), ("Invoke", invoke_ok)]


def check_ok_ways(exe, ways):
    with session() as desk, WinePrefix(desk, uia=stand_in()) as wine:
        reader = Reader(desk, wine, exe)
        for how, do in ways:
            since = reader.mark()
            before = reader.program.paint_box()
            do(reader)
            check_announced(reader, since, how)
            # The words told are a new graph's: one was drawn. (Two graphs
            # may well have the same words.)
            reader.program.wait_for_change(before)


def test_ok_keys(exe):
    """Each OK by the keyboard raises one notification with the new words."""
    check_ok_ways(exe, OK_KEYS)


def test_ok_click(exe):
    """So does OK clicked, and OK invoked as a reader invokes it."""
    check_ok_ways(exe, OK_POINTER)


def test_uncover(exe):
    """A paint the user did not ask for (the window uncovered) raises no
    notification: the next one is the next OK's."""
    require_tools(["xmessage"])
    with session() as desk, WinePrefix(desk, draws_direct=True, uia=stand_in()) as wine:
        reader = Reader(desk, wine, exe)
        set_dense_graph(reader.program)
        reader.wait_for_calls("UiaRaiseNotificationEvent", 0, 1, "OK")
        since = reader.mark()
        before = reader.program.wait_for_still()
        covered = cover_and_uncover(desk, reader.program, (60, 25, 150, 50), before)
        x, y, w, h = covered
        reader.desk.wait_for(
            lambda: reader.program.paint_box().crop(x, y, w, h) != before.crop(x, y, w, h),
            WAIT, "the uncovered part was not painted again")
        # Anything the paint raised is in the log once the window takes its next message.
        reader.wine.uia_client()
        notes = reader.calls("UiaRaiseNotificationEvent", since)
        check(not notes, "the uncovering paint raised %d notifications: %s"
              % (len(notes), [n["text"] for n in notes]))
        reader.program.click(OK)
        check_announced(reader, since, "a click after the uncovering")


def test_ok_before_1709(exe):
    """Where UiaRaiseNotificationEvent is missing (Windows before 10 1709)
    each OK changes the notification element's Value to the new words
    instead: a reader says that only of the element it is on."""
    with session() as desk, WinePrefix(desk, uia=stand_in("before 1709")) as wine:
        reader = Reader(desk, wine, exe)
        for how, do in OK_KEYS[:1] + OK_POINTER:
            since = reader.mark()
            do(reader)
            reader.log.wait_for(
                lambda _r: [c for c in reader.calls("UiaRaiseAutomationPropertyChangedEvent",
                                                    since) if c["property"] == VALUE],
                WAIT, lambda: "OK by %s raised no Value change; the log since: %s"
                % (how, [shown(r) for r in reader.log.records()[since:]]))
            tree = reader.wine.uia_client()["tree"]
            changes = [c for c in reader.calls("UiaRaiseAutomationPropertyChangedEvent", since)
                       if c["property"] == VALUE]
            words = one(tree, IMAGE, PICTURE_NAME)["description"]
            check([(c["element"]["type"], c["new"]) for c in changes] == [(CUSTOM, words)],
                  "OK by %s raised Value changes %s, not one to the picture's %r from the "
                  "notification" % (how, [(TYPE_NAMES.get(c["element"]["type"]), c["new"])
                                          for c in changes], words))
            print("OK by %s before Windows 10 1709: one Value change, %r" % (how, words))


# -- a field's text -------------------------------------------------------------

# In the points field: the keys, then what the stand-in reads of the field's
# text pattern as a reader moving through it does: the document range's text,
# the caret's offset, and the character, word and line around the caret
# (ExpandToEnclosingUnit on the caret range, then GetText), each as (text,
# start, end). Qt's bridge works these out from the field's whole text
# (words end at a space, which they take; lines at a line feed) and keeps a
# caret at the end on the last character.
PASTED = "12 34"
TEXT_KEYS = [
    ("Tab to the points", "Tab", "5", 1, ("5", 0, 1), ("5", 0, 1), ("5", 0, 1)),
    ("12 34 pasted", "ctrl+a ctrl+v", PASTED, 5, ("4", 4, 5), ("34", 3, 5), (PASTED, 0, 5)),
    ("Home", "Home", PASTED, 0, ("1", 0, 1), ("12 ", 0, 3), (PASTED, 0, 5)),
    ("Ctrl+Right", "ctrl+Right", PASTED, 3, ("3", 3, 4), ("34", 3, 5), (PASTED, 0, 5)),
    ("Right", "Right", PASTED, 4, ("4", 4, 5), ("34", 3, 5), (PASTED, 0, 5)),
    ("Ctrl+Left", "ctrl+Left ctrl+Left", PASTED, 0, ("1", 0, 1), ("12 ", 0, 3),
     (PASTED, 0, 5)),
    ("End", "End", PASTED, 5, ("4", 4, 5), ("34", 3, 5), (PASTED, 0, 5)),
    ("the text deleted", "ctrl+a BackSpace", "", 0, ("", 0, 0), ("", 0, 0), ("", 0, 0)),
    ("-5 typed", "minus 5", "-5", 2, ("5", 1, 2), ("-5", 0, 2), ("-5", 0, 2)),
    ("Home in -5", "Home", "-5", 0, ("-", 0, 1), ("-5", 0, 2), ("-5", 0, 2)),
    ("5 typed over it", "ctrl+a 5", "5", 1, ("5", 0, 1), ("5", 0, 1), ("5", 0, 1)),
]


def text_faults(element, document, caret, units):
    """What is wrong with an element's text as the stand-in read it."""
    text = element.get("text")
    if text is None:
        return ["%s %r has no text pattern" % (TYPE_NAMES.get(element["type"]), element["name"])]
    faults = []
    got = (text["document"]["text"], text.get("caret"))
    if got != (document, caret):
        faults.append("its document range holds %r with the caret at %s, not %r at %d"
                      % (got + (document, caret)))
    for unit, expected in zip(("character", "word", "line"), units):
        piece = text.get(unit, {})
        got = (piece.get("text"), piece.get("start"), piece.get("end"))
        if got != expected:
            faults.append("the %s at the caret is %r, not %r" % (unit, got, expected))
        # Where a reader highlights the piece: one rectangle, the field's one
        # line, inside the field.
        rects = piece.get("rects", [])
        if expected[0] and not (len(rects) == 1 and inside(rects[0], element["rect"])
                                and rects[0][2] > 0 and rects[0][3] > 0):
            faults.append("the %s's rectangles %s are not one inside the field at %s"
                          % (unit, rects, element["rect"]))
    return faults


def test_text(exe):
    """A reader asks the points field's text pattern, on the spin button and
    on its edit, for its document range and for the character, word and line
    at the caret after each key, and gets the field's pieces; afterwards OK
    still draws and is announced."""
    with session() as desk, WinePrefix(desk, uia=stand_in()) as wine:
        reader = Reader(desk, wine, exe)
        clipboard = Clipboard(desk)
        path = os.path.join(desk.dir, "pasted.txt")
        with open(path, "w") as f:
            f.write(PASTED)
        clipboard.set(path)
        for what, keys, document, caret, *units in TEXT_KEYS:
            desk.xdotool("key", "--delay", 50, *keys.split())

            def read():
                tree = reader.wine.uia_client()["tree"]
                field = one(tree, SPINNER, POINTS_NAME)
                got = field.get("text", {})
                if (got.get("document", {}).get("text"), got.get("caret")) != (document, caret):
                    return None
                return field

            field = reader.desk.wait_for(read, WAIT, "%s: the field did not come to hold %r "
                                         "with the caret at %d" % (what, document, caret))
            edits = [c for c in field["children"] if c["type"] == EDIT]
            check(len(edits) == 1, "%s: the spin button has edits %s" % (what, edits))
            faults = ["the spin button: " + f for f in text_faults(field, document, caret, units)]
            faults += ["its edit: " + f for f in text_faults(edits[0], document, caret, units)]
            check(not faults, "%s:\n  %s" % (what, "\n  ".join(faults)))
            print("%s: %r, caret %d: character %r, word %r, line %r"
                  % (what, document, caret, *[u[0] for u in units]))
        for _ in range(3):  # to OK, by the distance and CANCEL
            desk.xdotool("key", "Tab")
        since = reader.mark()
        before = reader.program.paint_box()
        desk.xdotool("key", "space")
        check_announced(reader, since, "Space after the text was read")
        reader.program.wait_for_change(before)


TESTS = {
    "tree": test_tree,
    "tab": test_tab,
    "up": test_up,
    "ok_keys": test_ok_keys,
    "ok_click": test_ok_click,
    "uncover": test_uncover,
    "ok_before_1709": test_ok_before_1709,
    "text": test_text,
}


def main(argv):
    return run_named(TESTS, argv, program_kind="PROGRAM.exe",
                     how_to_build="scripts/build-windows.sh")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
