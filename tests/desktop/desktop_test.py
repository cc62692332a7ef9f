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
from xdesk import TestFailure, check  # noqa: E402

CAPTION = " " * 24 + "Поиск связных компонент графа"
TITLE = "Лабораторная работа №1"
APPLICATION = "connected-components"
WINDOW_POSITION = (315, 210)  # the frame's outer top-left corner
WINDOW_SIZE = (339, 273)  # 329 x 263 client area inside a 5-pixel band

# Control rectangles (x, y, w, h) in the window's own coordinates: the
# backdrop sits 8 pixels above the client area, which sits inside the band.
BAND = 5
CHART = (BAND + 0, BAND - 8)


def on_chart(x, y, w, h):
    return (CHART[0] + x, CHART[1] + y, w, h)


PAINT_BOX = on_chart(16, 16, 297, 121)
OK = on_chart(64, 240, 97, 25)
CANCEL = on_chart(192, 240, 89, 25)
ARROW_WIDTH = 15


def spin_parts(x, y, w, h):
    field = (x, y, w - ARROW_WIDTH, h)
    up = (x + w - ARROW_WIDTH, y, ARROW_WIDTH, h // 2)
    down = (x + w - ARROW_WIDTH, y + h // 2, ARROW_WIDTH, h - h // 2)
    return field, up, down


POINTS_FIELD, POINTS_UP, POINTS_DOWN = spin_parts(*on_chart(192, 168, 121, 22))
DISTANCE_FIELD, DISTANCE_UP, DISTANCE_DOWN = spin_parts(*on_chart(192, 200, 121, 22))

# The two panels the paint draws inside the paint box: left
# white, right coloured by component, both 105 x 105 pixels.
LEFT_PANEL = (0, 0, 105, 105)
RIGHT_PANEL = (150, 0, 105, 105)

WHITE = (255, 255, 255)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def component_colour(n, comp):
    red = (255 // n) * comp
    return (red, 255 - red, 255 - red)


def is_component_like(rgb):
    r, g, b = rgb
    return g == b and r + g == 255


class Program:
    """The program running on a Desktop, seen from outside."""

    def __init__(self, desk, binary):
        self.desk = desk
        self.process = desk.spawn("program", [binary])
        self.window = desk.wait_for_window(self.process)
        self.origin = desk.geometry(self.window)[:2]
        self.wait_for_first_paint()

    @property
    def pid(self):
        return self.process.pid

    def log(self):
        return self.desk.log("program")

    def alive(self):
        return self.process.poll() is None

    def screen(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def shot(self, rect):
        """The window's rectangle as shown on the screen."""
        x, y, w, h = rect
        sx, sy = self.screen(x, y)
        return self.desk.screenshot(sx, sy, w, h)

    def paint_box(self):
        return self.shot(PAINT_BOX)

    def wait_for_first_paint(self, timeout=30):
        def painted():
            image = self.paint_box()
            whites = sum(1 for _, _, p in image.pixels(LEFT_PANEL) if p == WHITE)
            return whites > 0

        self.desk.wait_for(painted, timeout, "the first graph was never drawn")

    def wait_for_change(self, before, timeout=30):
        def changed():
            image = self.paint_box()
            return image if image != before else None

        return self.desk.wait_for(changed, timeout, "the drawing area did not change")

    def wait_for_still(self, timeout=10):
        """The drawing area once two looks in a row see the same pixels."""
        def still():
            first = self.paint_box()
            return first if first == self.paint_box() else None

        return self.desk.wait_for(still, timeout, "the drawing area did not settle")

    def click(self, rect_or_point, button=1):
        x, y = centre(rect_or_point) if len(rect_or_point) == 4 else rect_or_point
        sx, sy = self.screen(x, y)
        self.desk.xdotool("mousemove", "--sync", sx, sy, "click", button)

    def set_field(self, field, text):
        """Clicks into the field, selects all and types the text."""
        self.click(field)
        self.desk.xdotool("key", "--delay", 20, "ctrl+a")
        self.desk.xdotool("type", "--delay", 20, "--", text)  # text may start with "-"

    def wait_for_exit(self, timeout=20):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the program was still running %d s later" % timeout)


def session(keep=None):
    return xdesk.Desktop(keep_dir=keep)


# -- 1. the window at start ---------------------------------------------------


def parse_size_hints(text):
    hints = {}
    for line in text.splitlines():
        key, sep, value = line.strip().partition(":")
        if sep:
            numbers = [int(v) for v in value.replace(",", " ").replace("by", " ").split()
                       if v.lstrip("-").isdigit()]
            hints[key.strip()] = tuple(numbers)
    return hints


def icon_images(cardinals):
    images = []
    i = 0
    while i + 2 <= len(cardinals):
        w, h = cardinals[i], cardinals[i + 1]
        check(w > 0 and h > 0 and i + 2 + w * h <= len(cardinals),
              "_NET_WM_ICON is malformed at element %d" % i)
        images.append((w, h, cardinals[i + 2:i + 2 + w * h]))
        i += 2 + w * h
    return images


def test_start(binary):
    with session() as desk:
        program = Program(desk, binary)
        w = program.window

        name = xdesk.decode_net_wm_name(desk.prop(w, "_NET_WM_NAME"))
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
        check(wm_class.split("=", 1)[-1].strip() == '"%s", "%s"' % (APPLICATION, APPLICATION),
              "WM_CLASS is " + wm_class.strip())

        # xprop cuts long properties short unless told otherwise.
        icon = desk.run(["xprop", "-len", "100000000", "-id", str(w), "-notype", "-f",
                         "_NET_WM_ICON", "32c", "_NET_WM_ICON"])
        check("=" in icon, "the window has no icon: " + icon.strip())
        images = icon_images([int(v) for v in icon.split("=", 1)[1].replace(",", " ").split()])
        sizes = {(iw, ih) for iw, ih, _ in images}
        check({(16, 16), (32, 32)} <= sizes, "icon sizes are %s" % sorted(sizes))
        for iw, ih, argb in images:
            check(any(p >> 24 for p in argb), "the %dx%d icon is fully transparent" % (iw, ih))

        check(program.alive(), "the program exited")


# -- 1a. the names a task bar shows ------------------------------------------


def text_property(desk, window, name):
    """A text property as xprop decodes it in a UTF-8 locale, and its type."""
    env = dict(desk.env, LC_ALL="C.UTF-8")
    out = subprocess.run(["xprop", "-id", str(window), name], env=env, capture_output=True,
                         timeout=30).stdout.decode(errors="replace")
    check("=" in out, "%s is not set: %s" % (name, out.strip()))
    kind = out.split("(", 1)[1].split(")", 1)[0] if "(" in out else ""
    return xdesk.decode_net_wm_name(out), kind


def test_icon_name(binary):
    """Task lists that label windows by icon name (libwnck's) show the
    program's title; the caption stays exact in both name properties."""
    with session() as desk:
        program = Program(desk, binary)
        for prop, wanted in (("WM_ICON_NAME", TITLE), ("_NET_WM_ICON_NAME", TITLE),
                             ("WM_NAME", CAPTION), ("_NET_WM_NAME", CAPTION)):
            value, kind = text_property(desk, program.window, prop)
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

MWM_HINTS_FUNCTIONS = 1 << 0
MWM_HINTS_DECORATIONS = 1 << 1
MWM_FUNC = {"ALL": 1, "RESIZE": 2, "MOVE": 4, "MINIMIZE": 8, "MAXIMIZE": 16, "CLOSE": 32}
MWM_DECOR = {"ALL": 1, "BORDER": 2, "RESIZEH": 4, "TITLE": 8, "MENU": 16, "MINIMIZE": 32,
             "MAXIMIZE": 64}


def effective(flags_bit, flags, value, table):
    """The set of names in force: a field the flags leave out means the
    window manager's default, everything; ALL means all but the bits given."""
    names = set(table) - {"ALL"}
    if not flags & flags_bit:
        return names
    given = {n for n in names if value & table[n]}
    return names - given if value & table["ALL"] else given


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


def close_by_cancel(desk, program):
    program.click(CANCEL)


def close_by_window_manager(desk, program):
    # _NET_CLOSE_WINDOW to the window manager, which sends WM_DELETE_WINDOW.
    xdesk.require_tools(["wmctrl"])
    desk.run(["wmctrl", "-i", "-c", "0x%x" % program.window])


CLOSE_WAYS = [("CANCEL", close_by_cancel), ("close request", close_by_window_manager)]


def test_close(binary):
    for name, close in CLOSE_WAYS:
        with session() as desk:
            program = Program(desk, binary)
            close(desk, program)
            rc = program.wait_for_exit()
            check(rc == 0, "%s: exit code %s; output:\n%s" % (name, rc, program.log()))
            print("%s: exit code 0" % name)


# -- 3. uncovering a part of the drawing area --------------------------------


def graph_colour(x, rgb):
    """Whether a paint-box pixel has a colour the graph is drawn in."""
    if inside(LEFT_PANEL, x, 0):
        return rgb == WHITE
    if inside(RIGHT_PANEL, x, 0):
        return is_component_like(rgb)
    return False


def set_dense_graph(program):
    """20 points, distance 100: lines everywhere, so any fresh graph shows."""
    program.set_field(POINTS_FIELD, "20")
    program.set_field(DISTANCE_FIELD, "100")
    before = program.paint_box()
    program.click(OK)
    program.wait_for_change(before)


def cover_and_uncover(desk, program, rect, before):
    """Shows another window over rect (paint-box coordinates) until the
    screen shows it there, then closes it. Returns the part of the paint
    box that the window and its frame covered."""
    sx, sy = program.screen(PAINT_BOX[0] + rect[0], PAINT_BOX[1] + rect[1])
    cover = desk.spawn("cover", ["xmessage", "-title", "cover-window", "-geometry",
                                 "%dx%d+%d+%d" % (rect[2], rect[3], sx, sy), "covered"])
    try:
        window = desk.wait_for_window(cover, name="^cover-window$")
        cx, cy, cw, ch = desk.geometry(window)
        left, right, top, bottom = desk.frame_extents(window)
        covered = (cx - left - program.origin[0] - PAINT_BOX[0],
                   cy - top - program.origin[1] - PAINT_BOX[1],
                   cw + left + right, ch + top + bottom)
        check(clip(covered) == covered and covered[2] * covered[3] > 0,
              "the cover window's frame %s is not inside the drawing area" % (covered,))
        inner = (covered[0] + left, covered[1] + top, cw, ch)
        desk.wait_for(lambda: program.paint_box().crop(*inner) != before.crop(*inner), 10,
                      "the cover window never showed over the drawing area")
    finally:
        desk.end(cover)
    return covered


def test_expose(binary):
    xdesk.require_tools(["xmessage"])
    with session() as desk:
        check_uncover(desk, Program(desk, binary))


def check_uncover(desk, program):
    """Covers a part of the drawing area and uncovers it until the uncovered
    part shows a new graph, and checks that nothing else changed."""
    # Paint-box coordinates: across the gap, over parts of both panels.
    wanted = (60, 25, 150, 50)
    set_dense_graph(program)
    for attempt in range(1, 4):
        time.sleep(0.2)
        before = program.paint_box()
        covered = cover_and_uncover(desk, program, wanted, before)
        # Wait until the uncovered part is painted again and the screen is still.
        after = program.wait_for_still()
        outside = [(x, y) for x, y, p in before.pixels()
                   if not inside(covered, x, y) and after.pixel(x, y) != p]
        check(not outside,
              "%d pixels outside the covered part %s changed, e.g. %s: more than the "
              "uncovered part was painted" % (len(outside), covered, outside[:5]))
        changed = [(x, y) for x, y, p in before.pixels(covered)
                   if after.pixel(x, y) != p]
        # Every changed pixel was or is part of a graph: the part shows the
        # backdrop with a graph on it, not what the cover window left behind.
        leftovers = [(x, y) for x, y in changed
                     if not graph_colour(x, before.pixel(x, y))
                     and not graph_colour(x, after.pixel(x, y))]
        check(not leftovers,
              "%d uncovered pixels show neither the old nor a new graph, e.g. %s %s"
              % (len(leftovers), leftovers[:3],
                 [after.pixel(x, y) for x, y in leftovers[:3]]))
        if changed:
            print("attempt %d: %d pixels of the uncovered part %s were drawn anew, "
                  "none outside it" % (attempt, len(changed), covered))
            check(program.alive(), "the program exited")
            return
    raise TestFailure("three uncoverings drew exactly the old graph again")


def clip(rect, bounds=(0, 0, 297, 121)):
    x0 = max(rect[0], bounds[0])
    y0 = max(rect[1], bounds[1])
    x1 = min(rect[0] + rect[2], bounds[0] + bounds[2])
    y1 = min(rect[1] + rect[3], bounds[1] + bounds[3])
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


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


class Clipboard:
    """The CLIPBOARD selection, owned by one xclip at a time."""

    def __init__(self, desk):
        xdesk.require_tools(["xclip"])
        self.desk = desk
        self.owner = None

    def set(self, path):
        previous = self.owner
        self.owner = self.desk.spawn("xclip", ["xclip", "-quiet", "-selection", "clipboard",
                                               "-i", path])
        if previous is not None:
            # The old owner leaves as soon as the new one takes the selection.
            self.desk.wait_for(lambda: previous.poll() is not None, 10,
                               "the clipboard did not change hands")
            self.desk.end(previous)
        self.desk.wait_for(lambda: "UTF8_STRING" in self.desk.run(
            ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], check_rc=False),
            10, "xclip never offered the text")


def palette_colours(program):
    """The component colours the right panel shows."""
    image = program.paint_box()
    return {p for _, _, p in image.pixels(RIGHT_PANEL) if is_component_like(p)}


def wait_for_palette(desk, program, n, timeout=60):
    """Waits until the right panel shows n discs in the n distinct colours of
    n's palette and no other component colour; a new graph is asked for
    (OK) whenever the screen has stood still without it, since coinciding
    points can hide a colour. Input still queued is handled first, in order,
    so the last graph drawn is one of the settings typed last."""
    expected = {component_colour(n, c) for c in range(n)}
    deadline = time.monotonic() + timeout
    seen, still_since, retries = None, time.monotonic(), 0
    while time.monotonic() < deadline:
        colours = palette_colours(program)
        if colours == expected:
            return
        if colours != seen:
            seen, still_since = colours, time.monotonic()
        elif time.monotonic() - still_since > 2 and retries < 3:
            program.click(OK)
            retries += 1
            still_since = time.monotonic()
        time.sleep(0.1)
    raise TestFailure("the right panel shows the colours %s, not the %d colours of %d points %s"
                      % (sorted(seen), n, n, sorted(expected)))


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
