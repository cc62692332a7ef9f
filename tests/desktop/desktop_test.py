#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""End-to-end tests of the connected-components binary on a real X server.

    desktop_test.py TEST PROGRAM

TEST is one of the names in TESTS below; PROGRAM is the built executable.
Each test runs on its own Xvfb + openbox desktop and ends everything it
started before it returns, whatever happens.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from xdesk.bell import BellListener  # noqa: E402
from xdesk.desktop import session  # noqa: E402
from xdesk.drawing import check_uncover, type_known_settings_and_check  # noqa: E402
from xdesk.failure import check, require_tools  # noqa: E402
from xdesk.layout import (CANCEL, CAPTION, POINTS_FIELD, PROGRAM_NAME, TITLE,  # noqa: E402
                          WINDOW_POSITION, WINDOW_SIZE)
from xdesk.program import CLOSE_WAYS, Program, maps_library, rss_kib, wait_until_idle  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.storm import RSS_GROWTH_LIMIT_KIB, check_long_paste, send_storm  # noqa: E402
from xdesk.window_manager import (MWM_DECOR, MWM_FUNC, MWM_HINTS_DECORATIONS,  # noqa: E402
                                  MWM_HINTS_FUNCTIONS, effective, parse_size_hints)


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


# -- 1d. the icon sizes offered to task bars ----------------------------------

# QT_SCALE_FACTOR and the sizes _NET_WM_ICON then offers: the icon lists its
# 16, 32, 48 and 64 pixel pictures (the 128 one serves larger requests but
# is not listed), and Qt asks for each listed size in device pixels.
ICON_SIZES = [
    (1, [16, 32, 48, 64]),
    (1.5, [24, 48, 72, 96]),
    (2, [32, 64, 96, 128]),
]


def test_icon_sizes(binary):
    """At each scale the icon offers its listed sizes grown by the scale,
    each drawn at that size, and at scale 1 nothing above 64 pixels."""
    problems = []  # every scale is tried, so that a failure shows them all
    with session() as desk:
        for scale, wanted in ICON_SIZES:
            env = dict(desk.env, QT_SCALE_FACTOR=str(scale))
            process = desk.spawn("program-%g" % scale, [binary], env=env)
            window = desk.wait_for_window(process)
            images = desk.wait_for(lambda: desk.icons(window), 10,
                                   "scale %g: the window has no icon (_NET_WM_ICON)" % scale)
            sizes = sorted((w, h) for w, h, _ in images)
            shown = ", ".join("%dx%d" % s for s in sizes)
            print("scale %g: _NET_WM_ICON offers %s" % (scale, shown))
            if sizes != [(s, s) for s in wanted]:
                problems.append("at scale %g _NET_WM_ICON offers the sizes %s, not %s"
                                % (scale, shown, ", ".join("%dx%d" % (s, s) for s in wanted)))
            problems += ["at scale %g the %dx%d icon is fully transparent" % (scale, w, h)
                         for w, h, argb in images if not any(p >> 24 for p in argb)]
            check(process.poll() is None, "scale %g: the program exited" % scale)
            desk.end(process)
    check(not problems, "; ".join(problems))


# -- 1c. the bell for a refused key ------------------------------------------

# Keys typed into the points field, each with whether the field refuses it.
BELL_KEYS = [("a", True), ("5", False), ("Return", True), ("BackSpace", False),
             ("space", True), ("Up", False), ("Cyrillic_ka", True), ("minus", False),
             ("asterisk", True)]


def test_beep(binary):
    """Every refused key rings the X server's bell once, and a key the field
    takes rings none: a bell heard after a refused key that follows a taken
    one must be the only new one, since the server handles them in order."""
    with session() as desk:
        program = Program(desk, binary)
        bell = BellListener(desk.display)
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
        problems += ["function %s is allowed" % f
                     for f in ("RESIZE", "MINIMIZE", "MAXIMIZE", "CLOSE") if f in funcs]
        # A title bar with the caption alone, on a frame of fixed size.
        if "TITLE" not in decor:
            problems.append("no title bar is asked for")
        problems += ["decoration %s is asked for" % d
                     for d in ("RESIZEH", "MENU", "MINIMIZE", "MAXIMIZE") if d in decor]
        if not flags & MWM_HINTS_DECORATIONS:
            problems.append("(no decorations are given, so the window manager's default, all "
                            "of them, applies)")
        check(not problems, shown + ": " + "; ".join(problems))
        print(shown)


# -- 2. the ways out ----------------------------------------------------------


def test_close(binary):
    for name, close in CLOSE_WAYS:
        with session() as desk:
            program = Program(desk, binary)
            close(desk, program)
            rc = program.wait_for_exit()
            check(rc == 0, "%s: exit code %s; output:\n%s" % (name, rc, program.log()))
            print("%s: exit code 0" % name)


# -- 3. uncovering a part of the drawing area --------------------------------


def test_expose(binary):
    require_tools(["xmessage"])
    with session() as desk:
        check_uncover(desk, Program(desk, binary))


# -- 4. an input storm ----------------------------------------------------------


def emulated(program):
    """Whether the program runs through qemu (the arm64 build's tests)."""
    return os.path.basename(os.readlink("/proc/%d/exe" % program.pid)).startswith("qemu-")


def test_storm(binary):
    with session() as desk:
        program = Program(desk, binary)
        rss_before = rss_kib(program.pid)
        started = time.monotonic()
        send_storm(desk, program)
        # The storm's work bounds the wait, in the program's own processor time; under qemu
        # that work takes some ten times what it takes natively.
        wait_until_idle(program.pid, timeout=600 if emulated(program) else 120)
        print("the program was idle again %.1f s after the storm began"
              % (time.monotonic() - started))
        # Still responsive: the known settings give exactly their drawing.
        type_known_settings_and_check(desk, program, 7, 0)
        print("all input handled %.1f s after the storm began" % (time.monotonic() - started))
        windows = desk.visible_windows(program.pid)
        check(windows == [program.window], "the program shows %d windows (an error box?)"
              % len(windows))
        rss_after = rss_kib(program.pid)
        print("VmRSS %d KiB before, %d KiB after" % (rss_before, rss_after))
        if maps_library(program.pid, "libasan"):
            # AddressSanitizer holds freed memory back in its quarantine (256 MiB), so the
            # resident size says nothing about leaks there; LeakSanitizer checks at exit.
            print("AddressSanitizer build: memory growth not judged")
        elif emulated(program):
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


def test_long_paste(binary):
    """Pasted text is taken whole: forty thousand zeros and a 7 read as 7."""
    with session() as desk:
        check_long_paste(desk, Program(desk, binary), timeout=20)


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
    "icon_sizes": test_icon_sizes,
    "beep": test_beep,
    "motif_hints": test_motif_hints,
    "close": test_close,
    "expose": test_expose,
    "storm": test_storm,
    "long_paste": test_long_paste,
    "no_display": test_no_display,
}


def main(argv):
    return run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
