#!/usr/bin/env python3
"""End-to-end tests of the connected-components binary on a real X server.

    desktop_test.py TEST PROGRAM

TEST is one of the names in TESTS below; PROGRAM is the built executable.
Each test runs on its own Xvfb + openbox desktop and ends everything it
started before it returns, whatever happens.
"""

import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import xdesk  # noqa: E402
from xdesk import (BAND, CANCEL, CAPTION, DISTANCE_DOWN, DISTANCE_FIELD,  # noqa: E402
                   DISTANCE_UP, MWM_DECOR, MWM_FUNC, MWM_HINTS_DECORATIONS,
                   MWM_HINTS_FUNCTIONS, OK, PAINT_BOX, POINTS_DOWN, POINTS_FIELD, POINTS_UP,
                   PROGRAM_NAME, TITLE, WINDOW_POSITION, WINDOW_SIZE, Clipboard, Program,
                   TestFailure, check, effective, inside, on_chart, parse_size_hints, session,
                   wait_for_palette)
# Names that tests elsewhere took from this file before they moved to xdesk.
from xdesk import (RIGHT_PANEL, WHITE, component_colour, is_component_like)  # noqa: E402,F401


# -- 1. the window at start ---------------------------------------------------


def test_start(binary):
    with session() as desk:
        program = Program(desk, binary)
        w = program.window

        name = desk.window_name(w)
        check(name == CAPTION, "caption is %r, not %r" % (name, CAPTION))

        x, y, width, height = desk.geometry(w)
        check((width, height) == WINDOW_SIZE,
              "client size is %dx%d, not %dx%d" % ((width, height) + WINDOW_SIZE))

        hints = parse_size_hints(desk.prop(w, "WM_NORMAL_HINTS"))
        requested = hints.get("user specified location") or hints.get(
            "program specified location")
        check(requested == WINDOW_POSITION,
              "WM_NORMAL_HINTS asks for position %s, not %s:\n%s"
              % (requested, WINDOW_POSITION, desk.prop(w, "WM_NORMAL_HINTS")))
        for key in ("program specified minimum size", "program specified maximum size"):
            check(hints.get(key) == WINDOW_SIZE,
                  "WM_NORMAL_HINTS %s is %s, not %s" % (key, hints.get(key), WINDOW_SIZE))

        # The frame's top-left corner: the inside less the frame's left and top.
        left, _right, top, _bottom = desk.frame_extents(w)
        frame = (x - left, y - top)
        check(all(abs(a - b) <= 2 for a, b in zip(frame, WINDOW_POSITION)),
              "the frame is at %s, not at %s" % (frame, WINDOW_POSITION))

        wm_class = desk.prop(w, "WM_CLASS")
        check(wm_class.split("=", 1)[-1].strip() == '"%s", "%s"' % (PROGRAM_NAME, PROGRAM_NAME),
              "WM_CLASS is " + wm_class.strip())

        images = desk.icons(w)
        check(images, "the window has no icon (_NET_WM_ICON)")
        sizes = {(iw, ih) for iw, ih, _ in images}
        check({(16, 16), (32, 32)} <= sizes, "icon sizes are %s" % sorted(sizes))
        for iw, ih, argb in images:
            check(any(p >> 24 for p in argb), "the %dx%d icon is fully transparent" % (iw, ih))

        check(program.alive(), "the program exited")


# -- 1a. the names a task bar shows ------------------------------------------


def test_icon_name(binary):
    """Task lists that label windows by icon name (libwnck's) show the
    program's title; the caption stays exact in both name properties."""
    with session() as desk:
        program = Program(desk, binary)
        for prop, wanted in (("WM_ICON_NAME", TITLE), ("_NET_WM_ICON_NAME", TITLE),
                             ("WM_NAME", CAPTION), ("_NET_WM_NAME", CAPTION)):
            value, kind = desk.text_property(program.window, prop)
            check(value == wanted, "%s is %r, not %r" % (prop, value, wanted))
            print("%s(%s) = %r" % (prop, kind, value))
        check(program.alive(), "the program exited")


# -- 1c. the bell for a refused key ------------------------------------------

# Keys typed into the points field, each with whether the field refuses it.
BELL_KEYS = [("a", True), ("5", False), ("Return", True), ("BackSpace", False),
             ("space", True), ("Up", False), ("Cyrillic_ka", True), ("minus", False),
             ("asterisk", True)]


def test_beep(binary):
    """Every refused key rings the X server's bell once, and a key the field
    takes rings none: a bell heard after a refused key that follows a taken
    one must be the only new one, since the server handles them in order."""
    import xbell
    with session() as desk:
        program = Program(desk, binary)
        bell = xbell.BellListener(desk.display)
        try:
            program.click(POINTS_FIELD)
            rung = 0
            for key, refused in BELL_KEYS:
                desk.xdotool("key", key)
                if not refused:
                    continue
                rung += 1
                heard = bell.wait(rung, 10)
                check(heard >= rung, "%r was refused without a bell (%d bells for %d refused "
                      "keys)" % (key, heard, rung))
                time.sleep(0.2)
                heard = bell.poll()
                check(heard == rung, "%d bells after %d refused keys (the last %r): a key the "
                      "field takes rang, or one key rang twice" % (heard, rung, key))
            print("%d refused keys, %d bells; %d keys taken without one"
                  % (rung, bell.poll(), len(BELL_KEYS) - rung))
        finally:
            bell.close()
        check(program.alive(), "the program exited")


# -- 1b. what the title bar asks the window manager for ----------------------


def test_motif_hints(binary):
    with session() as desk:
        program = Program(desk, binary)
        values = desk.cardinals(program.window, "_MOTIF_WM_HINTS")
        check(len(values) == 5, "_MOTIF_WM_HINTS has %d longs, not 5" % len(values))
        flags, functions, decorations, input_mode, status = values
        shown = ("_MOTIF_WM_HINTS = flags 0x%x, functions 0x%x, decorations 0x%x, "
                 "input_mode %d, status 0x%x" % tuple(values))
        funcs = effective(MWM_HINTS_FUNCTIONS, flags, functions, MWM_FUNC)
        decor = effective(MWM_HINTS_DECORATIONS, flags, decorations, MWM_DECOR)
        problems = []
        if "MOVE" not in funcs:
            problems.append("the window cannot be moved")
        problems += ["function %s is allowed" % f for f in ("MINIMIZE", "MAXIMIZE", "CLOSE")
                     if f in funcs]
        problems += ["decoration %s is asked for" % d for d in ("MENU", "MINIMIZE", "MAXIMIZE")
                     if d in decor]
        if not flags & MWM_HINTS_DECORATIONS:
            problems.append("(no decorations are given, so the window manager's default, all "
                            "of them, applies)")
        check(not problems, shown + ": " + "; ".join(problems))
        print(shown)


# -- 2. the ways out ----------------------------------------------------------


def test_close(binary):
    for name, close in xdesk.CLOSE_WAYS:
        with session() as desk:
            program = Program(desk, binary)
            close(desk, program)
            rc = program.wait_for_exit()
            check(rc == 0, "%s: exit code %s; output:\n%s" % (name, rc, program.log()))
            print("%s: exit code 0" % name)


# -- 3. uncovering a part of the drawing area --------------------------------


def test_expose(binary):
    xdesk.require_tools(["xmessage"])
    with session() as desk:
        xdesk.check_uncover(desk, Program(desk, binary))


# -- 4. an input storm ----------------------------------------------------------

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


class Storm:
    """Random input that never closes the window: no click lands on CANCEL,
    and no key that would press it (Enter, Space) or move the focus off a
    button onto it (Up, Down) is sent unless the focus is surely elsewhere.

    The focus is tracked as the set of controls that may have it: a click on
    OK or into a field puts it there, Tab moves it along the tab order, and
    a click on a spin edit's arrow may leave it or move it into that field."""

    def __init__(self, rng, program):
        self.rng = rng
        self.program = program
        self.focus = {"ok"}  # the window opens with the focus on OK
        self.args = []
        self.keys = 0
        self.clicks = 0
        self.sent = {}  # key name: times sent

    def click(self, x, y):
        check(not inside(CANCEL, x, y), "the storm aimed at CANCEL")
        sx, sy = self.program.screen(x, y)
        self.args += ["mousemove", sx, sy, "click", "--delay", 0, 1]
        self.clicks += 1

    def key(self, name):
        self.args += ["key", "--delay", 0, name]
        self.keys += 1
        self.sent[name] = self.sent.get(name, 0) + 1

    def click_field(self, field):
        self.click(*self.point_in(FIELDS[field]))
        self.focus = {field}

    def random_click(self):
        target = self.rng.choice(["ok", "points", "distance", "arrow", "arrow", "backdrop",
                                  "backdrop"])
        if target == "ok":
            self.click(*self.point_in(OK))
            self.focus = {"ok"}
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

    def flush(self, desk):
        if self.args:
            desk.xdotool(*self.args, timeout=120)
            self.args = []


def wait_until_idle(pid, quiet=1.0, timeout=120):
    """Waits until the process has used no processor time for `quiet` seconds."""
    ticks = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    deadline = time.monotonic() + timeout
    last, since = cpu(), time.monotonic()
    while time.monotonic() - since < quiet:
        check(time.monotonic() < deadline, "the program stayed busy for %d s" % timeout)
        time.sleep(0.1)
        now = cpu()
        if now - last > ticks // 50:  # more than 20 ms of work since the last look
            last, since = now, time.monotonic()


def type_known_settings_and_check(desk, program, points, distance):
    program.set_field(POINTS_FIELD, str(points))
    program.set_field(DISTANCE_FIELD, str(distance))
    program.click(OK)
    wait_for_palette(desk, program, points)


def test_storm(binary):
    rng = random.Random(STORM_SEED)
    with session() as desk:
        program = Program(desk, binary)
        clipboard = Clipboard(desk)
        rss_before = xdesk.rss_kib(program.pid)
        storm = Storm(rng, program)
        paste_at = sorted(rng.sample(range(STORM_KEYS), STORM_PASTES))
        sizes = [MAX_PASTE] + [int(MAX_PASTE ** rng.random()) for _ in range(STORM_PASTES - 1)]
        click_every = STORM_KEYS // STORM_CLICKS
        pasted = 0
        started = time.monotonic()
        for i in range(STORM_KEYS):
            if paste_at and i == paste_at[0]:
                paste_at.pop(0)
                storm.flush(desk)
                path = os.path.join(desk.dir, "paste.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(random_text(rng, sizes.pop()))
                clipboard.set(path)
                storm.click_field(rng.choice(list(FIELDS)))
                storm.key("ctrl+v")
                pasted += 1
            if i % click_every == 0:
                storm.random_click()
            storm.random_key()
            if len(storm.args) > 2000:
                storm.flush(desk)
                check(program.alive(), "the program ended during the storm (exit code %s):\n%s"
                      % (program.process.returncode, program.log()))
        storm.flush(desk)
        sent = time.monotonic() - started
        print("sent %d keys, %d clicks and %d pastes (largest %d bytes) in %.1f s"
              % (storm.keys, storm.clicks, pasted, MAX_PASTE, sent))
        print("of the keys: %s" % ", ".join(
            "%s %d" % (k, storm.sent.get(k, 0))
            for k in ("Tab", "Up", "Down", "Return", "KP_Enter", "space", "Escape", "BackSpace",
                      "ctrl+v")))

        check(program.alive(), "the program ended during the storm (exit code %s):\n%s"
              % (program.process.returncode, program.log()))
        wait_until_idle(program.pid)
        print("the program was idle again %.1f s after the storm began"
              % (time.monotonic() - started))
        # Still responsive: the known settings give exactly their drawing.
        type_known_settings_and_check(desk, program, 7, 0)
        print("all input handled %.1f s after the storm began" % (time.monotonic() - started))
        windows = desk.visible_windows(program.pid)
        check(windows == [program.window], "the program shows %d windows (an error box?)"
              % len(windows))
        rss_after = xdesk.rss_kib(program.pid)
        print("VmRSS %d KiB before, %d KiB after" % (rss_before, rss_after))
        if xdesk.maps_library(program.pid, "libasan"):
            # AddressSanitizer holds freed memory back in its quarantine (256 MiB), so the
            # resident size says nothing about leaks there; LeakSanitizer checks at exit.
            print("AddressSanitizer build: memory growth not judged")
        elif os.path.basename(os.readlink("/proc/%d/exe" % program.pid)).startswith("qemu-"):
            # Under qemu the resident size is qemu's as much as the program's: its cache of
            # translated code grows with every new path the storm takes, and its own tables
            # and the memory it keeps for the program grow with it (the storm ends some
            # 125 MiB up even without the code cache, against some 45 MiB natively).
            print("run under qemu: memory growth not judged")
        else:
            check(rss_after - rss_before < RSS_GROWTH_LIMIT_KIB,
                  "memory grew from %d KiB to %d KiB" % (rss_before, rss_after))
        program.click(CANCEL)
        rc = program.wait_for_exit(timeout=60)
        check(rc == 0, "CANCEL after the storm: exit code %s; output:\n%s" % (rc, program.log()))


# -- a paste longer than a line edit's usual limit ---------------------------

LONG_PASTE_ZEROS = 40000  # more than QLineEdit's default limit of 32767 characters


def test_long_paste(binary):
    """Pasted text is taken whole: forty thousand zeros and a 7 read as 7."""
    with session() as desk:
        program = Program(desk, binary)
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
            wait_for_palette(desk, program, 7, timeout=20)
        except TestFailure as failure:
            raise TestFailure("after pasting %d zeros and a 7 into the points field (read "
                              "whole, that is 7): %s" % (LONG_PASTE_ZEROS, failure))


# -- without a display ----------------------------------------------------------


def test_no_display(binary):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([binary], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=30)
    err = result.stderr.decode(errors="replace")
    lines = [line for line in err.splitlines() if line.strip()]
    check(result.returncode != 0, "exit code 0 without a display")
    check(len(lines) == 1, "stderr has %d lines, not one sentence:\n%s" % (len(lines), err))
    sentence = lines[0].strip()
    check("xvfb-run" in sentence, "the message does not mention xvfb-run: " + sentence)
    check(sentence.endswith(".") and sentence[0].isupper(),
          "the message is not a plain sentence: " + sentence)
    for word in ("qt.qpa", "plugin", "xcb", "Aborted", "QStandardPaths"):
        check(word not in sentence, "the message talks about %r: %s" % (word, sentence))
    check(not result.stdout, "stdout is not empty: %r" % result.stdout[:200])
    print("exit code %d: %s" % (result.returncode, sentence))


TESTS = {
    "start": test_start,
    "icon_name": test_icon_name,
    "beep": test_beep,
    "motif_hints": test_motif_hints,
    "close": test_close,
    "expose": test_expose,
    "storm": test_storm,
    "long_paste": test_long_paste,
    "no_display": test_no_display,
}


def main(argv):
    return xdesk.run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
