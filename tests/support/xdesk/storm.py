# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The input storm (random keys, clicks and pastes that never close the
window, whatever the seed) and the long paste, checks the Linux and the
Windows program share; the page's storm is the same one (Storm)."""

import os
import random
import time

from .clipboard import Clipboard
from .drawing import wait_for_palette
from .failure import TestFailure, check
from .layout import (BAND, CANCEL, DISTANCE_DOWN, DISTANCE_FIELD, DISTANCE_UP, OK, PAINT_BOX,
                     POINTS_DOWN, POINTS_FIELD, POINTS_UP, inside, on_chart)

STORM_SEED = 1729
STORM_KEYS = 10000
STORM_CLICKS = 1500
STORM_PASTES = 12
MAX_PASTE = 1 << 20
RSS_GROWTH_LIMIT_KIB = 128 * 1024

# Where focus goes with Tab, in tab order.
TAB_ORDER = ["ok", "points", "distance", "cancel"]
FIELDS = {"points": POINTS_FIELD, "distance": DISTANCE_FIELD}
ARROWS = {"points": (POINTS_UP, POINTS_DOWN), "distance": (DISTANCE_UP, DISTANCE_DOWN)}

CHARACTER_KEYS = [str(d) for d in range(10)] * 3 + list("aqzxyAQZ") + \
    ["plus", "minus", "period", "comma", "slash", "Cyrillic_ka"]
EDITING_KEYS = ["BackSpace", "BackSpace", "Delete", "Home", "End", "Escape", "ctrl+a"]
# Two clicks at most this far apart on each axis may be one double click
# (Qt's default distance is 5 pixels, Windows' 4 device pixels).
DOUBLE_CLICK_DISTANCE = 8
# The keys that press the button with the focus.
PRESSING_KEYS = {"Return", "KP_Enter", "space"}


def backdrop_points(rng):
    """A point on the backdrop, away from every control."""
    areas = [PAINT_BOX, (BAND, BAND, 180, 10), on_chart(16, 150, 165, 80),
             (BAND, OK[1], OK[0] - BAND - 2, OK[3])]
    x, y, w, h = rng.choice(areas)
    return rng.randrange(x, x + w), rng.randrange(y, y + h)


def random_text(rng, size):
    alphabet = "0123456789+-.,e ЖжabcXYZ\t\n" + "9" * 10
    chunk = "".join(rng.choice(alphabet) for _ in range(min(size, 4096)))
    return (chunk * (size // max(1, len(chunk)) + 1))[:size]


def storm_seed():
    """The storm's seed: STORM_SEED, or CC_STORM_SEED's when it is set, so that
    any storm can be run again; printed, so that a failing one can."""
    seed = int(os.environ.get("CC_STORM_SEED", STORM_SEED))
    print("storm seed %d (CC_STORM_SEED)" % seed)
    return seed


class Storm:
    """Random input that never closes the window, whatever the seed: no click
    lands on CANCEL, and no key that would press it (Enter, Space) or move
    the focus off a button onto it (Up, Down) is sent unless the focus is
    surely elsewhere.

    The focus is tracked as the set of controls that may have it: a click on
    OK or into a field puts it there, Tab moves it along the tab order, and
    a click on a spin edit's arrow may leave it or move it into that field.
    A click near the one before may be the second of a double click, which
    Qt hands on without moving the focus (only a press gives it): after it
    the focus may be where it was or on the control clicked.

    The desktop and the page share what is sent; a subclass sends it: a
    click at a point of the form (send_click), a key by its X keysym name or
    ctrl+LETTER (send_key), text onto the clipboard (put_on_clipboard)."""

    def __init__(self, rng):
        self.rng = rng
        self.focus = {"ok"}  # the window opens with the focus on OK
        self.keys = 0
        self.clicks = 0
        self.pastes = 0
        self.sent = {}  # key name: times sent
        self.last_click = None

    def click(self, x, y):
        """Clicks at (x, y); returns whether it may be taken as a double click."""
        check(not inside(CANCEL, x, y), "the storm aimed at CANCEL")
        self.send_click(x, y)
        self.clicks += 1
        last, self.last_click = self.last_click, (x, y)
        return last is not None and all(abs(a - b) <= DOUBLE_CLICK_DISTANCE
                                        for a, b in zip(last, (x, y)))

    def focus_on(self, control, double):
        self.focus = self.focus | {control} if double else {control}

    def key(self, name):
        check(not (name in PRESSING_KEYS and "cancel" in self.focus
                   or name in ("Up", "Down") and not self.focus <= set(FIELDS)),
              "the storm sent %s with the focus on one of %s" % (name, sorted(self.focus)))
        self.send_key(name)
        self.keys += 1
        self.sent[name] = self.sent.get(name, 0) + 1

    def click_field(self, field):
        self.focus_on(field, self.click(*self.point_in(FIELDS[field])))

    def random_click(self):
        target = self.rng.choice(["ok", "points", "distance", "arrow", "arrow", "backdrop",
                                  "backdrop"])
        if target == "ok":
            self.focus_on("ok", self.click(*self.point_in(OK)))
        elif target in FIELDS:
            self.click_field(target)
        elif target == "arrow":
            field = self.rng.choice(list(FIELDS))
            self.click(*self.point_in(self.rng.choice(ARROWS[field])))
            self.focus = self.focus | {field}
        else:
            self.click(*backdrop_points(self.rng))  # the backdrop takes no focus

    def point_in(self, rect):
        x, y, w, h = rect
        return self.rng.randrange(x + 1, x + w - 1), self.rng.randrange(y + 1, y + h - 1)

    def random_key(self):
        choices = ["char"] * 6 + ["edit"] * 2 + ["tab"]
        if self.focus <= set(FIELDS):
            choices += ["updown"] * 2
        if "cancel" not in self.focus:
            choices += ["enter"]
        kind = self.rng.choice(choices)
        if kind == "char":
            self.key(self.rng.choice(CHARACTER_KEYS))
        elif kind == "edit":
            self.key(self.rng.choice(EDITING_KEYS))
        elif kind == "updown":
            self.key(self.rng.choice(["Up", "Down"]))
        elif kind == "enter":
            self.key(self.rng.choice(["Return", "KP_Enter", "space"]))
        else:
            self.key("Tab")
            self.focus = {TAB_ORDER[(TAB_ORDER.index(f) + 1) % len(TAB_ORDER)]
                          for f in self.focus}

    def paste(self, text):
        """Puts the text on the clipboard and pastes it into a field."""
        self.put_on_clipboard(text)
        self.click_field(self.rng.choice(list(FIELDS)))
        self.key("ctrl+v")
        self.pastes += 1

    def send_click(self, x, y):
        raise NotImplementedError

    def send_key(self, name):
        raise NotImplementedError

    def put_on_clipboard(self, text):
        raise NotImplementedError


class DesktopStorm(Storm):
    """The storm through xdotool, in batches, and the desktop's clipboard."""

    def __init__(self, rng, desk, program):
        super().__init__(rng)
        self.desk = desk
        self.program = program
        self.clipboard = Clipboard(desk)
        self.args = []

    def send_click(self, x, y):
        sx, sy = self.program.screen(x, y)
        self.args += ["mousemove", sx, sy, "click", "--delay", 0, 1]

    def send_key(self, name):
        self.args += ["key", "--delay", 0, name]

    def put_on_clipboard(self, text):
        self.flush()
        path = os.path.join(self.desk.dir, "paste.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.clipboard.set(path)

    def flush(self):
        if self.args:
            self.desk.xdotool(*self.args, timeout=120)
            self.args = []


def check_alive_in_storm(program):
    check(program.alive(), "the program ended during the storm (exit code %s):\n%s"
          % (program.process.returncode, program.log()))


def send_storm(desk, program):
    """Sends the storm, the same one for one seed (storm_seed()): STORM_KEYS
    keys, a click every STORM_KEYS / STORM_CLICKS of them, and STORM_PASTES
    pastes at random keys, from MAX_PASTE bytes down. Checks between
    batches that the program lives; returns the Storm with its counts."""
    rng = random.Random(storm_seed())
    storm = DesktopStorm(rng, desk, program)
    paste_at = sorted(rng.sample(range(STORM_KEYS), STORM_PASTES))
    # The same sizes whatever the seed, from MAX_PASTE down by fours, so that
    # the memory the pasted text takes is the seed's no more than the rest.
    sizes = [MAX_PASTE >> 2 * k for k in range(STORM_PASTES)]
    rng.shuffle(sizes)
    click_every = STORM_KEYS // STORM_CLICKS
    started = time.monotonic()
    for i in range(STORM_KEYS):
        if paste_at and i == paste_at[0]:
            paste_at.pop(0)
            storm.paste(random_text(rng, sizes.pop()))
        if i % click_every == 0:
            storm.random_click()
        storm.random_key()
        if len(storm.args) > 2000:
            storm.flush()
            check_alive_in_storm(program)
    storm.flush()
    print("sent %d keys, %d clicks and %d pastes (largest %d bytes) in %.1f s"
          % (storm.keys, storm.clicks, storm.pastes, MAX_PASTE, time.monotonic() - started))
    print_keys_sent(storm)
    check_alive_in_storm(program)
    return storm


def print_keys_sent(storm):
    print("of the keys: %s" % ", ".join(
        "%s %d" % (k, storm.sent.get(k, 0))
        for k in ("Tab", "Up", "Down", "Return", "KP_Enter", "space", "Escape", "BackSpace",
                  "ctrl+v")))


LONG_PASTE_ZEROS = 40000  # more than QLineEdit's default limit of 32767 characters


def check_long_paste(desk, program, timeout):
    """Pasted text is taken whole: LONG_PASTE_ZEROS zeros and a 7 pasted into
    the points field read as 7."""
    clipboard = Clipboard(desk)
    path = os.path.join(desk.dir, "paste.txt")
    with open(path, "w") as f:
        f.write("0" * LONG_PASTE_ZEROS + "7")
    clipboard.set(path)
    program.set_field(DISTANCE_FIELD, "0")
    program.click(POINTS_FIELD)
    desk.xdotool("key", "--delay", 20, "ctrl+a", "ctrl+v")
    program.click(OK)
    try:
        wait_for_palette(desk, program, 7, timeout=timeout)
    except TestFailure as failure:
        raise TestFailure("after pasting %d zeros and a 7 into the points field (read "
                          "whole, that is 7): %s" % (LONG_PASTE_ZEROS, failure))
    print("%d zeros and a 7 pasted: the paint used 7 points" % LONG_PASTE_ZEROS)
