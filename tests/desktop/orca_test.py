#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What Orca, the screen reader, says while a user goes through the window.

    dbus-run-session -- orca_test.py speech|text PROGRAM

Runs Debian's Orca with its speech output off (so no sound card or speech
server is needed) on the test's own Xvfb + openbox desktop and AT-SPI bus,
starts the program there, goes through the window with the keyboard, the
mouse and an AT-SPI action, and compares what Orca would have said (the
"SPEECH OUTPUT" lines of its debug output) with what a user must hear.
Orca's preferences live in a directory of the test's own.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from xdesk.atspi import Reader, do_action, private_accessibility_bus  # noqa: E402
from xdesk.clipboard import Clipboard  # noqa: E402
from xdesk.desktop import Desktop  # noqa: E402
from xdesk.failure import check  # noqa: E402
from xdesk.layout import CAPTION, OK, RIGHT_PANEL, component_colour, is_component_like  # noqa: E402
from xdesk.orca import NOTIFICATION, WAIT, Orca, OrcaTurn  # noqa: E402
from xdesk.program import Program  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.words import DISTANCE_NAME, PICTURE_NAME, POINTS_NAME, parse_description  # noqa: E402

try:
    # Loaded before any test: pyatspi asks for the accessibility bus only when
    # first used, once the test has pointed it at its own display.
    import pyatspi  # noqa: E402
    from gi.repository import GLib  # noqa: E402,F401
except ImportError as missing:
    print("FAIL: %s: install the Debian package python3-pyatspi and run this with "
          "Debian's python3" % missing, file=sys.stderr)
    sys.exit(1)


class Session:
    """Orca, the program and an AT-SPI reader of the program's tree."""

    def __init__(self, desk, binary):
        self.desk = desk
        private_accessibility_bus(desk)
        self.orca = Orca(desk)
        self.reader = Reader(desk)
        self.mark = len(self.orca.utterances())  # where the current step's speech begins
        # No switch for Qt's accessibility: it comes on because a screen
        # reader runs, as on a user's desktop.
        self.program = Program(desk, binary)
        self.reader.wait_for_application()
        self.picture = self.reader.one(pyatspi.ROLE_IMAGE, PICTURE_NAME)
        self.ok = self.reader.one(pyatspi.ROLE_PUSH_BUTTON, "OK")

    def heard(self):
        return self.orca.utterances()[self.mark:]

    def wait_to_hear(self, lines, what):
        """Waits until `lines` have been said, in this order, in the step."""
        def said():
            heard = iter(self.heard())
            return all(line in heard for line in lines)

        self.orca.wait_for(said, WAIT, lambda: "%s: Orca said %r, not %r in this order"
                           % (what, self.heard(), lines))


def click_ok(session):
    session.program.click(OK)


def press_ok_action(session):
    do_action(session.ok, "Press")


def key(name="Tab"):
    """A press of a key (Tab unless told)."""
    return lambda session: session.desk.xdotool("key", name)


POINTS_LINE = "%s 5 spin button." % POINTS_NAME

# What the user does and what they must hear from it: a list of lines, said
# in this order and each once, or None where OK draws a new graph, which Orca
# must tell as a notification with the graph's description, once.
STEPS = [
    ("start", None, [CAPTION + ".", "OK push button."]),
    ("Tab to the points", key(), [POINTS_LINE]),
    ("Tab to the distance", key(), ["%s 50 spin button." % DISTANCE_NAME]),
    ("Up in the distance", key("Up"), ["51"]),
    ("Up again", key("Up"), ["52"]),
    ("Down", key("Down"), ["51"]),
    ("Tab to CANCEL", key(), ["CANCEL push button."]),
    ("Tab to OK", key(), ["OK push button."]),
    ("Space on OK", key("space"), None),
    ("Enter on OK", key("Return"), None),
    ("a click on OK", click_ok, None),
    ("OK's AT-SPI action", press_ok_action, None),
    # The focus stayed on OK: the keyboard's way round the window goes on
    # from there as before.
    ("Tab from OK", key(), [POINTS_LINE]),
]


def hear_new_graph(session, what, before):
    """After OK: the new graph drawn, and its description said after Orca's
    word for a notification; returns the description."""
    session.program.wait_for_change(before)
    session.wait_to_hear([NOTIFICATION], what)
    session.orca.wait_for(
        lambda: len(session.heard()) > session.heard().index(NOTIFICATION) + 1, WAIT,
        lambda: "%s: Orca said %r, and nothing after %r" % (what, session.heard(), NOTIFICATION))
    heard = session.heard()
    spoken = heard[heard.index(NOTIFICATION) + 1]
    # The words are those of the graph drawn: the picture's description as
    # AT-SPI reads it now, for the points set, and the colours in the right
    # panel are those of the components it lists.
    session.reader.wait_for(lambda: session.picture.description == spoken, 10,
                            "%s: Orca said %r, the picture's description is %r"
                            % (what, spoken, session.picture.description))
    graph = parse_description(spoken)
    check(graph["points"] == 5, "%s: %r is not a graph of 5 points" % (what, spoken))
    described = {component_colour(5, g[0]) for g in graph["groups"]}
    shown = {p for _, _, p in session.program.wait_for_still().pixels(RIGHT_PANEL)
             if is_component_like(p)}
    check(shown <= described, "%s: the panel shows colours %s that %r has no component for"
          % (what, sorted(shown - described), spoken))
    # Pressing OK leaves the focus where it was.
    check(session.ok.getState().contains(pyatspi.STATE_FOCUSED),
          "%s: OK lost the focus" % what)
    return spoken


def check_step(what, lines, heard):
    """Everything a step brought: each line said once, and a notification
    only where OK was pressed."""
    for line in lines:
        check(heard.count(line) == 1, "%s: Orca said %r %d times: %r"
              % (what, line, heard.count(line), heard))
    if NOTIFICATION not in lines:
        check(NOTIFICATION not in heard, "%s: Orca said a notification that nobody asked "
              "for: %r" % (what, heard))


def test_speech(binary):
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
          "no session bus: run this test under dbus-run-session")
    turn = OrcaTurn()
    try:
        run_steps(binary)
    finally:
        turn.close()


def run_steps(binary):
    with Desktop() as desk:
        session = Session(desk, binary)
        done = []  # (step, the lines it had to say, where its speech began)
        for what, act, lines in STEPS:
            before = session.program.paint_box()
            if act is not None:
                session.mark = len(session.orca.utterances())
                act(session)
            if lines is None:
                lines = [NOTIFICATION, hear_new_graph(session, what, before)]
            else:
                session.wait_to_hear(lines, what)
            done.append((what, lines, session.mark))
        # A step's speech ends where the next one's begins: whatever came
        # late, twice or unasked falls in the next step and fails there.
        heard = session.orca.utterances()
        ends = [mark for _, _, mark in done[1:]] + [len(heard)]
        for (what, lines, mark), end in zip(done, ends):
            print("%s: %r" % (what, heard[mark:end]))
            check_step(what, lines, heard[mark:end])
        check(not session.orca.errors(), "Orca failed on events: %s" % session.orca.errors())
        check(session.program.alive(), "the program exited")
        session.reader.close()
        session.orca.close()


# -- moving through a field's text ----------------------------------------------

# In the points field, with "12 34" pasted: what the user does, the move Orca
# must take it for (None: one of Orca's own commands), what Orca must say of
# it, in this order, and where the caret then is, read back from the program.
# A move is told to Orca once, and Orca says its piece once and nothing else
# but the echo of Ctrl. Orca says the character
# it lands on, the word it passes over by Ctrl+Left and Ctrl+Right, nothing at
# the end of the text, and the whole text for its own "say all" (keypad plus) and
# the character under its review cursor for its own keypad 2.
PASTED = "12 34"
CTRL_ECHO = "left control "  # Orca's echo of the key
TEXT_STEPS = [
    ("Home", "Home", "line boundary nav", ["1"], 0),
    ("Ctrl+Right to the second word", "ctrl+Right", "word nav", ["12"], 3),
    # The word at the end of the text: once a request that never returned.
    ("Ctrl+Right to the end", "ctrl+Right", "word nav", ["34"], 5),
    ("Ctrl+Left back to the second word", "ctrl+Left", "word nav", ["34"], 3),
    ("Ctrl+Left to the first word", "ctrl+Left", "word nav", ["12"], 0),
    ("Right", "Right", "char nav", ["2"], 1),
    ("End", "End", "line boundary nav", [], 5),
    ("Left from the end", "Left", "char nav", ["4"], 4),
    ("Orca's say all", "KP_Add", None, [PASTED], 4),
    ("Orca's current character", "KP_Down", None, ["4"], 4),
]

# In the distance field, with a minus typed before its 50: the word at the end
# and at the start of a number with a sign, once requests that never returned.
# The caret stops before the 50 on its way back, and Orca says each part.
# One key a step, as a user waits to hear each piece: two keys at once let a
# slow program move the caret twice before Orca reads the first move.
SIGNED_STEPS = [
    ("Ctrl+Right to the end of -50", "ctrl+Right", "word nav", ["-50"], 3),
    ("Ctrl+Left to the 50 of -50", "ctrl+Left", "word nav", ["50"], 1),
    ("Ctrl+Left to the start of -50", "ctrl+Left", "word nav", ["-"], 0),
]

MOVE_ATTEMPTS = 5


def keys_in_field(session, field, what, keys, caret, moves=None):
    """Presses the keys in the field and waits until the program has moved
    the caret to `caret` and Orca has been told of the move (by the spin
    button, which has the focus) and presented all it was told, as a user
    waits to hear each piece before the next key.

    Keys all with Ctrl are pressed with Ctrl held down until then, as a user
    holds it, and only once Orca has told of Ctrl going down. `moves`: how
    many times the keys move the caret, where that is more than once."""
    pressed = keys.split()
    held = all(key.startswith("ctrl+") for key in pressed)
    if moves is None:
        moves = 1 if field.queryText().caretOffset != caret else 0
    told, _ = session.orca.caret_moves()
    if held:
        mark = len(session.orca.utterances())
        session.desk.xdotool("keydown", "ctrl")
        session.orca.wait_for(lambda: CTRL_ECHO in session.orca.utterances()[mark:], WAIT,
                              lambda: "%s: Orca did not tell of Ctrl held down" % what)
        pressed = [key[len("ctrl+"):] for key in pressed]
    try:
        session.desk.xdotool("key", *pressed)
        session.reader.wait_for(lambda: field.queryText().caretOffset == caret, WAIT,
                                "%s: the caret is at %d, not %d"
                                % (what, field.queryText().caretOffset, caret))

        def presented():
            now_told, done = session.orca.caret_moves()
            return now_told >= told + moves and done == now_told

        session.orca.wait_for(presented, WAIT, lambda: "%s: Orca was told of %d caret moves "
                              "and presented %d of them" % ((what,) + session.orca.caret_moves()))
    finally:
        if held:
            session.desk.xdotool("keyup", "ctrl")


def check_text_step(session, field, step, start):
    """The keys of a step pressed in the field, the caret at `start`: Orca
    says the step's lines in this order, and the program still answers,
    with the caret where the keys put it.

    Orca reads the move by the last key it has been told of, and the
    program's news of the caret may reach it before the key does (the two
    come by different ways); Orca then presents the move as the one before
    it. Such a step is tried again from its start, a few times: the program
    answered it, but Orca has not yet read it the user's way."""
    what, keys, kind, lines, caret = step
    for attempt in range(1, MOVE_ATTEMPTS + 1):
        session.mark = len(session.orca.utterances())
        since = len(session.orca.debug)
        told, _ = session.orca.caret_moves()
        moves = len(keys.split()) if kind is not None else None  # each key moves it once
        keys_in_field(session, field, what, keys, caret, moves)
        if moves is not None:
            now_told, _ = session.orca.caret_moves()
            check(now_told - told == moves, "%s: Orca was told of %d caret moves for %d "
                  "keys" % (what, now_told - told, moves))
        took = [line.split("Presenting result of ", 1)[1] for line in session.orca.debug[since:]
                if "DEFAULT: Presenting result of " in line]
        if kind is None or kind in took:
            break
        check(attempt < MOVE_ATTEMPTS, "%s: Orca took the keys for %s, not %s, %d times"
              % (what, took, kind, attempt))
        print("%s: Orca took the keys for %s before it was told of them; again" % (what, took))
        told, _ = session.orca.caret_moves()
        field.queryText().setCaretOffset(start)
        session.reader.wait_for(lambda: field.queryText().caretOffset == start, WAIT,
                                "%s: the caret did not go back to %d" % (what, start))
        session.orca.wait_for(lambda: session.orca.caret_moves()[0] >= told + 1
                              and session.orca.caret_moves()[1] == session.orca.caret_moves()[0],
                              WAIT, lambda: "%s: Orca did not present the caret put back" % what)
    session.wait_to_hear(lines, what)
    print("%s: %r" % (what, session.heard()))
    if kind is not None:
        said = [line for line in session.heard() if line != CTRL_ECHO]
        check(said == lines, "%s: Orca said %r, not %r once" % (what, said, lines))


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def test_text(binary):
    """Orca moving through a field by character and by word, with the keys
    of the field and with its own: it says each piece, and afterwards OK
    still draws a new graph and Orca says it."""
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
          "no session bus: run this test under dbus-run-session")
    turn = OrcaTurn()
    try:
        with Desktop() as desk:
            session = Session(desk, binary)
            points = session.reader.one(pyatspi.ROLE_SPIN_BUTTON, POINTS_NAME)
            distance = session.reader.one(pyatspi.ROLE_SPIN_BUTTON, DISTANCE_NAME)
            session.wait_to_hear(["OK push button."], "start")
            session.mark = len(session.orca.utterances())
            desk.xdotool("key", "Tab")
            session.wait_to_hear([POINTS_LINE], "Tab to the points")

            clipboard = Clipboard(desk)
            path = os.path.join(desk.dir, "pasted.txt")
            with open(path, "w") as f:
                f.write(PASTED)
            clipboard.set(path)
            keys_in_field(session, points, "the paste", "ctrl+a ctrl+v", len(PASTED))
            session.reader.wait_for(lambda: field_text(points) == PASTED, WAIT,
                                    "the points field holds %r after the paste, not %r"
                                    % (field_text(points), PASTED))
            start = len(PASTED)
            for step in TEXT_STEPS:
                check_text_step(session, points, step, start)
                start = step[-1]

            # The points back to 5, typed; then the distance, with a sign.
            keys_in_field(session, points, "5 typed", "ctrl+a 5", 1, moves=2)
            session.reader.wait_for(lambda: field_text(points) == "5", WAIT,
                                    "the points field holds %r, not 5" % field_text(points))
            session.mark = len(session.orca.utterances())
            desk.xdotool("key", "Tab")
            session.wait_to_hear(["%s 50 spin button." % DISTANCE_NAME], "Tab to the distance")
            keys_in_field(session, distance, "a minus typed", "Home minus", 1, moves=2)
            session.reader.wait_for(lambda: field_text(distance) == "-50", WAIT,
                                    "the distance field holds %r, not -50" % field_text(distance))
            start = 1
            for step in SIGNED_STEPS:
                check_text_step(session, distance, step, start)
                start = step[-1]
            keys_in_field(session, distance, "the minus deleted", "Delete", 0)
            session.reader.wait_for(lambda: field_text(distance) == "50", WAIT,
                                    "the distance field holds %r, not 50" % field_text(distance))

            # The program answers as before: Tab round to OK, and Space on it.
            for name in ["CANCEL push button.", "OK push button."]:
                session.mark = len(session.orca.utterances())
                desk.xdotool("key", "Tab")
                session.wait_to_hear([name], "Tab to %s" % name)
            before = session.program.paint_box()
            session.mark = len(session.orca.utterances())
            desk.xdotool("key", "space")
            print("Space on OK: %r" % hear_new_graph(session, "Space on OK", before))
            check(not session.orca.errors(), "Orca failed on events: %s" % session.orca.errors())
            check(session.program.alive(), "the program exited")
            session.reader.close()
            session.orca.close()
    finally:
        turn.close()


TESTS = {"speech": test_speech, "text": test_text}


def main(argv):
    return run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
