#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The program on a Wayland desktop: Debian's weston on its headless
backend, with and without Xwayland.

    wayland_test.py CASE PROGRAM

CASE is one of the names in CASES below. With Xwayland there and no platform
chosen, the window must go to X11, where the window manager honours the
title-bar hints; with no X server, or when the user asks for Wayland, it
must open natively on Wayland. Either way the caption is exact and the size
fixed. Weston's scene graph (weston-debug, which needs weston --debug) says
which windows weston shows, under which title and application id, and of
what size; the program's own maps say which Qt platform plugin it loaded.
"""

import functools
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from xdesk.failure import TestFailure, check  # noqa: E402
from xdesk.layout import APP_ID, CAPTION, WINDOW_SIZE  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.window_manager import (MWM_DECOR, MWM_FUNC, MWM_HINTS_DECORATIONS,  # noqa: E402
                                  MWM_HINTS_FUNCTIONS, effective, parse_size_hints)
from xdesk.weston import OPAQUE, TOPLEVEL, VIEW, Weston, free_x_display  # noqa: E402

CLIENT_SIZE = WINDOW_SIZE  # the form: client area and its band

# name: (Xwayland running, extra environment, arguments, platform expected)
CASES = {
    "native": (False, {}, [], "wayland"),
    "xwayland": (True, {}, [], "xcb"),
    "chosen_by_variable": (True, {"QT_QPA_PLATFORM": "wayland"}, [], "wayland"),
    "chosen_by_argument": (True, {}, ["-platform", "wayland"], "wayland"),
    # A DISPLAY left over from an X session that is gone.
    "stale_display": (False, {"DISPLAY": None}, [], "wayland"),
}


def platform_plugins(pid):
    with open("/proc/%d/maps" % pid) as f:
        return set(re.findall(r"/platforms/libq([a-z-]+)\.so", f.read()))


def check_native(weston, program):
    """Weston shows one top-level window of the program, captioned exactly, with the
    program's application id and the form's size, which the program fixed."""
    views = weston.desk.wait_for(
        lambda: [v for v in weston.views_of(program.pid) if v.group("role") == "xdg_toplevel"],
        30, "weston shows no top-level window of the program")
    check(len(views) == 1, "weston shows %d top-level windows of the program" % len(views))
    toplevel = TOPLEVEL.match(views[0].group("what"))
    check(toplevel is not None, "the window is not a top-level window: " + views[0].group(0))
    check(toplevel.group("title") == CAPTION,
          "the caption is %r, not %r" % (toplevel.group("title"), CAPTION))
    check(toplevel.group("app_id") == APP_ID, "the application id is " + toplevel.group("app_id"))
    # The form paints every pixel of itself: its opaque part is exactly its size.
    opaque = OPAQUE.search(views[0].group("body"))
    check(opaque is not None, "the window has no opaque part:\n" + views[0].group(0))
    x0, y0, x1, y1 = (int(v) for v in opaque.groups())
    check((x1 - x0, y1 - y0) == CLIENT_SIZE,
          "the window's content is %dx%d, not %dx%d" % ((x1 - x0, y1 - y0) + CLIENT_SIZE))
    # What the program asked of weston (WAYLAND_DEBUG): the same least and greatest size.
    requests = program.log()
    sizes = {kind: re.findall(r"xdg_toplevel@\d+\.set_%s_size\((\d+), (\d+)\)" % kind, requests)
             for kind in ("min", "max")}
    wanted = [tuple(str(v) for v in CLIENT_SIZE)]
    check(sizes["min"][-1:] == wanted and sizes["max"][-1:] == wanted,
          "the window is not fixed at %dx%d: least sizes %s, greatest %s"
          % (CLIENT_SIZE + (sizes["min"], sizes["max"])))
    print("Wayland window %r of %s, %dx%d, fixed size" % (
        toplevel.group("title"), APP_ID, x1 - x0, y1 - y0))


def check_x11(weston, program):
    """The window is an X11 window on Xwayland: exact caption, fixed size, and the
    Motif hints that ask for the caption alone."""
    desk = weston.desk
    window = desk.wait_for_window(program.process)
    name = desk.window_name(window)
    check(name == CAPTION, "caption is %r, not %r" % (name, CAPTION))
    hints = parse_size_hints(desk.prop(window, "WM_NORMAL_HINTS"))
    for key in ("program specified minimum size", "program specified maximum size"):
        check(hints.get(key) == CLIENT_SIZE,
              "WM_NORMAL_HINTS %s is %s, not %s" % (key, hints.get(key), CLIENT_SIZE))
    flags, functions, decorations, _, _ = desk.cardinals(window, "_MOTIF_WM_HINTS")
    funcs = effective(MWM_HINTS_FUNCTIONS, flags, functions, MWM_FUNC)
    decor = effective(MWM_HINTS_DECORATIONS, flags, decorations, MWM_DECOR)
    check(funcs == {"MOVE"}, "the window manager may %s the window" % sorted(funcs))
    check(decor == {"BORDER", "TITLE"}, "the title bar asks for %s" % sorted(decor))

    # Weston's own X window manager frames it and shows the frame as a surface of
    # Xwayland's, under the same caption.
    def shown():
        toplevels = (TOPLEVEL.match(v.group("what")) for v in VIEW.finditer(weston.scene_graph()))
        return any(t is not None and t.group("title") == name for t in toplevels)

    desk.wait_for(shown, 30, "weston shows no window captioned %r" % name)
    print("X11 window %r on Xwayland %s, fixed at %dx%d, decorations %s, functions %s" % (
        name, weston.env["DISPLAY"], CLIENT_SIZE[0], CLIENT_SIZE[1], sorted(decor),
        sorted(funcs)))


class Program:
    def __init__(self, weston, binary, env, arguments):
        self.desk = weston.desk
        self.process = self.desk.spawn("program", [binary, *arguments], env=env)

    @property
    def pid(self):
        return self.process.pid

    def log(self):
        with open(os.path.join(self.desk.dir, "program.log"), encoding="utf-8",
                  errors="replace") as f:
            return f.read()


def run_case(name, binary):
    xwayland, extra, arguments, expected = CASES[name]
    with Weston(xwayland) as weston:
        env = dict(weston.env)
        for key, value in extra.items():
            env[key] = value if value is not None else free_x_display()
        env["WAYLAND_DEBUG"] = "client"  # the requests to weston, on the program's log
        program = Program(weston, binary, env, arguments)
        # Wait until the program has loaded the platform it should run on. A plugin
        # tried and dropped first (X11, for a display that is gone) shows in the maps
        # too, so the first one mapped need not be the last.

        def platforms():
            check(program.process.poll() is None, "the program exited with %s:\n%s"
                  % (program.process.returncode, program.log()[-3000:]))
            return {"xcb" if p == "xcb" else "wayland" for p in platform_plugins(program.pid)
                    if p == "xcb" or p.startswith("wayland")}

        try:
            weston.desk.wait_for(lambda: expected in platforms(), 30, "")
        except TestFailure:
            check('platform plugin "wayland"' not in program.log(),
                  "Qt has no Wayland platform plugin: install the Debian package qt6-wayland")
            raise TestFailure("the program runs on %s, not on %s"
                              % (sorted(platforms()), expected))
        if expected == "wayland":
            check_native(weston, program)
        else:
            check_x11(weston, program)
        # The window is up: the platform is chosen, and no other plugin comes after.
        plugins = platform_plugins(program.pid)
        if expected == "xcb":
            check("wayland" not in platforms(), "Qt's Wayland plugin is loaded beside X11")
        print("platform plugins loaded: %s" % sorted(plugins))
        check(program.process.poll() is None, "the program exited")


def main(argv):
    return run_named({name: functools.partial(run_case, name) for name in CASES}, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
