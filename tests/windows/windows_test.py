#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""End-to-end tests of the Windows program (connected-components.exe) under
Wine on a real X server.

    windows_test.py TEST PROGRAM.exe

TEST is one of the names in TESTS below. Each test runs on its own Xvfb +
openbox desktop with a Wine prefix of its own in the desktop's directory
(tests/support/xdesk: desktop and wine), and ends
everything it started before it returns.

Wine turns a window's Win32 styles into X properties (WM_NORMAL_HINTS,
_MOTIF_WM_HINTS, _NET_WM_STATE) and draws the frame of a tool window
itself, inside the X window; the tests read those as the desktop tests read
the Linux program's.
"""

import ctypes
import ctypes.util
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from xdesk.desktop import session  # noqa: E402
from xdesk.drawing import (check_uncover, cover_and_uncover, set_dense_graph,  # noqa: E402
                           wait_for_palette)
from xdesk.failure import check, require_tools  # noqa: E402
from xdesk.layout import (BAND, CAPTION, DISTANCE_FIELD, OK, POINTS_FIELD, TITLE,  # noqa: E402
                          WINDOW_POSITION, WINDOW_SIZE)
from xdesk.program import CLOSE_WAYS as SHARED_CLOSE_WAYS  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.window_manager import (MWM_DECOR, MWM_FUNC, MWM_HINTS_DECORATIONS,  # noqa: E402
                                  MWM_HINTS_FUNCTIONS, effective, parse_size_hints)
from xdesk.wine import WinePrefix, WineProgram  # noqa: E402


def start(desk, wine, exe):
    return WineProgram(desk, wine, exe)


# -- the window at start --------------------------------------------------------


def test_frame(exe):
    """Caption, place and size; the X properties of a fixed tool window
    with no system menu and no minimise, maximise or close box."""
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)
        w = program.window
        name = desk.window_name(w)
        check(name == CAPTION, "caption is %r, not %r" % (name, CAPTION))

        # Wine draws a tool window's frame itself: the X window is the Windows
        # window, and its corner is the window's outer top-left corner.
        x, y, width, height = program.outer
        check((x, y) == WINDOW_POSITION,
              "the window's outer corner is at %s, not at %s" % ((x, y), WINDOW_POSITION))
        check(desk.frame_extents(w) == (0, 0, 0, 0),
              "the window manager framed the window: %s" % (desk.frame_extents(w),))
        # WS_EX_TOOLWINDOW: a caption smaller than a normal window's; a fixed frame.
        check(1 <= program.border <= 4 and 10 <= program.caption <= 24,
              "frame %d, caption %d pixels: not a tool window's fixed frame"
              % (program.border, program.caption))
        print("outer %dx%d at %d,%d: frame %d, caption %d, client area %dx%d"
              % (width, height, x, y, program.border, program.caption,
                 width - 2 * program.border, height - 2 * program.border - program.caption))

        # No WS_THICKFRAME: Wine fixes the size.
        hints = parse_size_hints(desk.prop(w, "WM_NORMAL_HINTS"))
        for key in ("program specified minimum size", "program specified maximum size"):
            check(hints.get(key) == (width, height),
                  "WM_NORMAL_HINTS %s is %s, not %s" % (key, hints.get(key), (width, height)))

        flags, functions, decorations, _, _ = desk.cardinals(w, "_MOTIF_WM_HINTS")
        funcs = effective(MWM_HINTS_FUNCTIONS, flags, functions, MWM_FUNC)
        decor = effective(MWM_HINTS_DECORATIONS, flags, decorations, MWM_DECOR)
        shown = "_MOTIF_WM_HINTS functions %s, decorations %s" % (sorted(funcs), sorted(decor))
        # No WS_MINIMIZEBOX, WS_MAXIMIZEBOX or WS_THICKFRAME. Wine offers the
        # close function whatever the styles: it is how a close request from
        # the desktop reaches the window.
        check("MOVE" in funcs and not funcs & {"RESIZE", "MINIMIZE", "MAXIMIZE"}, shown)
        # WS_EX_TOOLWINDOW: Wine draws the frame, the window manager adds nothing.
        check(not decor, shown)
        print(shown)
        actions = desk.prop(w, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_MAXIMIZE_VERT"):
            check(action not in actions, "the window manager offers %s: %s"
                  % (action, actions.strip()))
        check(program.alive(), "the program exited")


def test_task_bar(exe):
    """The one task-bar entry carries the program's title and icon, not the
    caption, and belongs to a window that shows nothing."""
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)
        check("_NET_WM_STATE_SKIP_TASKBAR" in desk.net_wm_state(program.window),
              "the window has a task-bar entry of its own")
        entries = desk.wait_for(desk.task_bar_entries, 10, "no task-bar entry")
        check(len(entries) == 1, "%d task-bar entries: %s"
              % (len(entries), [desk.window_name(e) for e in entries]))
        entry = entries[0]
        check(desk.window_name(entry) == TITLE,
              "the task-bar entry is %r, not %r" % (desk.window_name(entry), TITLE))
        check(desk.cardinals(entry, "_NET_WM_PID") == [program.pid],
              "the task-bar entry belongs to another process")
        _, _, width, height = desk.geometry(entry)
        check(width * height <= 1, "the task-bar window shows: %dx%d" % (width, height))
        images = desk.icons(entry)
        check(images, "the task-bar entry has no icon (_NET_WM_ICON)")
        check({(16, 16), (32, 32)} <= {(w, h) for w, h, _ in images},
              "task-bar icon sizes are %s" % sorted((w, h) for w, h, _ in images))
        print("one task-bar entry, %r, %dx%d, icons %s" % (
            TITLE, width, height, sorted({(w, h) for w, h, _ in images})))


def test_title(exe):
    """The title's "1" and "2" stand over the left and right panels, in
    whatever font Wine gives for Courier New."""
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)
        band = BAND
        # The title line, chart y 11 on: the client area's top 16 rows, whose
        # x is the chart's.
        image = program.shot((band, band, WINDOW_SIZE[0] - 2 * band, 16))
        xs = sorted({x for x, _, (r, g, b) in image.pixels() if b > 160 and r < 90 and g < 90})
        # Chart x of the digits' cells: "1" 78 to 84, "2" 239 to 245 (2 pixels' slack).
        one = [x for x in xs if 76 <= x <= 86]
        two = [x for x in xs if 237 <= x <= 247]
        check(one and two and len(one) + len(two) == len(xs),
              "blue title pixels at chart x %s: not only over the two panels' cells "
              "78-84 and 239-245" % xs)
        print("title digits at chart x %d-%d and %d-%d" % (one[0], one[-1], two[0], two[-1]))


# -- painting ---------------------------------------------------------------------


def check_ok_draws(program):
    """The started program (which waited for its first graph) draws a new
    graph at every OK."""
    print("the first graph was drawn without OK")
    for click in range(1, 4):
        before = program.wait_for_still()
        program.click(OK)
        program.wait_for_change(before)
    print("each of 3 clicks on OK drew a new graph")


def test_paint(exe):
    """A first graph without OK; every OK draws a new one; switching
    windows draws none."""
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)  # waits for the first graph
        check_ok_draws(program)

        # Another window takes the focus and leaves it again: the drawing
        # area, never covered, keeps its graph.
        before = program.wait_for_still()
        other = desk.spawn("other", ["xmessage", "-title", "other-window", "-geometry",
                                     "+700+600", "other window"])
        other_window = desk.wait_for_window(other, name="^other-window$")
        desk.wait_for(lambda: desk.active_window() == other_window, 10,
                      "the other window never took the focus")
        desk.end(other)
        desk.wait_for(lambda: desk.active_window() == program.window, 10,
                      "the window never took the focus back")
        after = program.wait_for_still()
        check(after == before, "switching to another window and back repainted the "
              "drawing area: %d pixels changed"
              % sum(1 for x, y, p in before.pixels() if after.pixel(x, y) != p))
        print("switching to another window and back repainted nothing")


def test_uncover(exe):
    """An uncovered part of the drawing area, and only that, shows a new graph."""
    require_tools(["xmessage"])
    with session() as desk, WinePrefix(desk, draws_direct=True) as wine:
        check_uncover(desk, start(desk, wine, exe))


def test_uncover_composited(exe):
    """Where the window system keeps the window's pixels (Windows with
    desktop composition, Wine by default) it restores an uncovered part
    itself and asks for no paint: the drawing area keeps its graph, and
    losing the focus to the covering window repaints nothing either."""
    require_tools(["xmessage"])
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)
        set_dense_graph(program)
        for attempt in range(1, 4):
            time.sleep(0.2)
            before = program.paint_box()
            covered = cover_and_uncover(desk, program, (60, 25, 150, 50), before)
            after = program.wait_for_still()
            changed = sum(1 for x, y, p in before.pixels() if after.pixel(x, y) != p)
            check(changed == 0, "%d pixels of the drawing area changed after a window "
                  "covered %s and left" % (changed, covered))
        print("covered %s and uncovered 3 times: the drawing area kept its graph" % (covered,))


# Typed text, the field, what it shows once OK has the focus, and the
# number of points the paint then uses (None: not judged by the picture).
CLAMPS = [
    ("25", "points", "20", 20),
    ("0", "points", "1", 1),
    ("-3", "points", "1", 1),
    ("7", "points", "7", 7),
    ("150", "distance", "100", None),
]


def clipboard_owner(desk):
    """The X window that owns the CLIPBOARD selection, 0 for none (XGetSelectionOwner,
    through ctypes: libx11-6 comes with Xvfb)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(desk.display.encode())
    check(display, "cannot open the display %s" % desk.display)
    try:
        return x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"CLIPBOARD", False))
    finally:
        x11.XCloseDisplay(display)


def field_text(desk, program, field):
    """The field's text, copied out through the clipboard.

    Wine takes the CLIPBOARD selection for every copy a Windows program makes,
    each time with a new window: a new owner is the copy, so the field's earlier
    text, copied before, cannot pass for it. No X client takes the selection
    in between: Wine's clipboard manager takes such a client's text into the
    Windows clipboard in its own time, and when that comes after a copy the
    program has just made, the client's text replaces the copy."""
    before = clipboard_owner(desk)
    program.click(field)
    desk.xdotool("key", "--delay", 20, "ctrl+a", "ctrl+c")
    desk.wait_for(lambda: clipboard_owner(desk) not in (0, before), 10,
                  "nothing was copied from the field: the clipboard's owner is still 0x%x"
                  % before)
    return desk.wait_for(desk.clipboard, 10, "the program did not hand out the copied text")


def test_clamps(exe):
    """A number outside its field's range becomes the nearer bound when OK
    takes the focus, before the paint."""
    require_tools(["xclip"])
    with session() as desk, WinePrefix(desk) as wine:
        program = start(desk, wine, exe)
        # Distance 0: every point is a component of its own, so the right
        # panel's colours count the points the paint used.
        program.set_field(DISTANCE_FIELD, "0")
        for typed, name, shown, points in CLAMPS:
            field = POINTS_FIELD if name == "points" else DISTANCE_FIELD
            program.set_field(field, typed)
            program.click(OK)
            if points is not None:
                wait_for_palette(desk, program, points)
            text = field_text(desk, program, field)
            check(text == shown, "typed %s into the %s field and clicked OK: the field shows "
                  "%r, not %r" % (typed, name, text, shown))
            print("%s field: %s became %s%s" % (name, typed, shown,
                                                "" if points is None else
                                                ", and the paint used %d points" % points))
            if name == "distance":
                program.set_field(DISTANCE_FIELD, "0")


# -- the ways out -------------------------------------------------------------------


def close_from_task_bar(desk, program):
    (entry,) = desk.task_bar_entries()
    desk.run(["wmctrl", "-i", "-c", "0x%x" % entry])


CLOSE_WAYS = SHARED_CLOSE_WAYS + [("task-bar entry's close", close_from_task_bar)]


def test_close(exe):
    """CANCEL, a close request to the window and one to the task-bar entry
    each end the program with exit code 0."""
    require_tools(["wmctrl"])
    for name, close in CLOSE_WAYS:
        with session() as desk, WinePrefix(desk) as wine:
            program = start(desk, wine, exe)
            close(desk, program)
            rc = program.wait_for_exit(timeout=30)
            check(rc == 0, "%s: exit code %s; output:\n%s" % (name, rc, program.log()))
            print("%s: exit code 0" % name)


TESTS = {
    "frame": test_frame,
    "task_bar": test_task_bar,
    "title": test_title,
    "paint": test_paint,
    "uncover": test_uncover,
    "uncover_composited": test_uncover_composited,
    "clamps": test_clamps,
    "close": test_close,
}


def main(argv):
    return run_named(TESTS, argv, "PROGRAM.exe",
                     how_to_build="build it with scripts/build-windows.sh")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
