#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The Windows program under Wine as a new user meets it: started and left
alone, at Windows' display scales, under an input storm and over thousands
of paints.

    windows_behaviour_test.py TEST PROGRAM.exe

TEST is one of the names in TESTS below. Each test runs on its own Xvfb +
openbox desktop with a Wine prefix of its own (xdesk/wine.py), and ends
everything it started before it returns.

Nothing activates the window from outside: what the keyboard reaches is what
the program itself arranged.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from xdesk.desktop import session  # noqa: E402
from xdesk.drawing import check_keys_reach_ok, type_known_settings_and_check  # noqa: E402
from xdesk.failure import TestFailure, check, require_tools  # noqa: E402
from xdesk.layout import CANCEL, WINDOW_POSITION  # noqa: E402
from xdesk.program import close_by_cancel_and_check, rss_kib, wait_until_idle  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.scaled import check_scaled_drawing, scaled, use_screen_for  # noqa: E402
from xdesk.scaled_text import check_controls, ink_boxes  # noqa: E402
from xdesk.storm import RSS_GROWTH_LIMIT_KIB, check_long_paste, send_storm  # noqa: E402
from xdesk.wine import WINESERVER, WinePrefix, WineProgram  # noqa: E402


def set_dpi(wine, dpi):
    wine.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
              "/d", str(dpi), "/f")
    # The registry reaches the disk, and the next process, once the server is done.
    subprocess.run([WINESERVER, "--wait"], env=wine.env, timeout=120, check=False)


def wineserver(wine):
    """The pid of the prefix's wineserver, which passes every key and message on to
    the program: it works in a folder named after the prefix's device and inode."""
    prefix = os.stat(wine.env["WINEPREFIX"])
    folder = "server-%x-%x" % (prefix.st_dev, prefix.st_ino)
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/comm" % entry) as f:
                if f.read().startswith("wineserver") and \
                        os.path.basename(os.readlink("/proc/%s/cwd" % entry)) == folder:
                    return int(entry)
        except (OSError, ValueError):  # not a process, or one that has ended
            pass
    raise TestFailure("no wineserver works for %s" % wine.env["WINEPREFIX"])


# -- active at start ------------------------------------------------------------


def test_active_at_start(exe):
    """Started and left alone, the form is the active window with the keyboard
    on OK; after another window took the focus, activating the task-bar
    entry, as a task bar does on a click, brings the form forward again."""
    require_tools(["xmessage", "wmctrl"])
    with session() as desk, WinePrefix(desk) as wine:
        # WineProgram waits for the window to make itself the active one.
        program = WineProgram(desk, wine, exe)
        print("the window is active at start")
        check_keys_reach_ok(desk, program)

        other = desk.spawn("other", ["xmessage", "-title", "other-window", "-geometry",
                                     "+700+600", "other window"])
        other_window = desk.wait_for_window(other, name="^other-window$")
        desk.run(["wmctrl", "-i", "-a", "0x%x" % other_window])
        desk.wait_for(lambda: desk.active_window() == other_window, 10,
                      "the other window never took the focus")
        (entry,) = [w for w in desk.task_bar_entries() if w != other_window]
        desk.run(["wmctrl", "-i", "-a", "0x%x" % entry])
        desk.wait_for(lambda: desk.active_window() == program.window, 10,
                      "activating the task-bar entry did not bring the form forward "
                      "(_NET_ACTIVE_WINDOW %s)" % desk.active_window())
        print("activating the task-bar entry brought the form forward")
        check_keys_reach_ok(desk, program)
        check(program.alive(), "the program exited")


# -- display scales --------------------------------------------------------------

# Windows' display scales: dots per inch in HKCU\Control Panel\Desktop
# LogPixels, and the scale each stands for.
SCALES = [(120, 1.25), (144, 1.5), (192, 2)]


def scale_case(dpi, scale):
    def run(exe):
        use_screen_for(scale)
        with session() as desk, WinePrefix(desk) as wine:
            reference = WineProgram(desk, wine, exe)
            boxes = ink_boxes(reference)
            close_by_cancel_and_check(reference)
            set_dpi(wine, dpi)
            program = WineProgram(desk, wine, exe, scale)
            x, y, width, height = program.outer
            wanted = scaled(WINDOW_POSITION[0], scale), scaled(WINDOW_POSITION[1], scale)
            check(all(abs(a - b) <= 1 for a, b in zip((x, y), wanted)),
                  "%d dpi: the window's outer corner is at %s, not at %s"
                  % (dpi, (x, y), wanted))
            print("%d dpi: window %dx%d at %d,%d, frame %d, caption %d" % (
                dpi, width, height, x, y, program.border, program.caption))
            print(check_controls(program, boxes))
            print(check_scaled_drawing(program))
            close_by_cancel_and_check(program)
    return run


# -- the storm and many paints ---------------------------------------------------------


def test_storm(exe):
    """The desktop tests' storm of keys, clicks and pastes: afterwards the
    program is alive, idle, shows its one window and reads its settings by
    the rules."""
    with session() as desk, WinePrefix(desk) as wine:
        program = WineProgram(desk, wine, exe)
        memory_before = private_kib(program.pid)
        started = time.monotonic()
        send_storm(desk, program)
        wait_until_idle(program.pid, timeout=180, helpers=[wineserver(wine)])
        print("idle again %.1f s after the storm began" % (time.monotonic() - started))
        check_still_answers(desk, program)
        memory_after = private_kib(program.pid)
        print("Private_Dirty %d KiB before the storm, %d KiB after"
              % (memory_before, memory_after))
        check(memory_after - memory_before < RSS_GROWTH_LIMIT_KIB,
              "the private memory grew from %d KiB to %d KiB" % (memory_before, memory_after))
        close_by_cancel_and_check(program)


def check_still_answers(desk, program):
    """Known settings typed now give exactly their drawing, and no other
    window (an error box) has opened."""
    type_known_settings_and_check(desk, program, 7, 0)
    # The task-bar entry's window is mapped too, at no size.
    windows = [w for w in desk.visible_windows(program.pid)
               if w == program.window or desk.geometry(w)[2] * desk.geometry(w)[3] > 1]
    check(windows == [program.window], "the program shows %d windows (an error box?)"
          % len(windows))
    check(program.alive(), "the program exited")


def test_long_paste(exe):
    """Pasted text is taken whole: forty thousand zeros and a 7 read as 7."""
    with session() as desk, WinePrefix(desk) as wine:
        check_long_paste(desk, WineProgram(desk, wine, exe), timeout=30)


def private_kib(pid):
    """The memory the process alone has written (Private_Dirty), in KiB:
    its heaps and stacks. Wine runs the program in the process it was
    started as. Private_Clean is left out: it counts the pages of files
    (the .exe, Wine's DLLs) that no other process maps at the moment, and
    moves as other programs start and end."""
    with open("/proc/%d/cmdline" % pid, "rb") as f:
        check(b"connected-components.exe" in f.read(), "process %d is not the program" % pid)
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Private_Dirty:"):
                return int(line.split()[1])
    raise TestFailure("no Private_Dirty for process %d" % pid)


# Paints by Space on OK: a first round for the caches to fill, then the
# rounds that are measured. The heap may give memory back between rounds, so
# what is judged is the largest rise from any reading to a later one: a leak
# of 1 KiB a paint rises by SOAK_PAINTS KiB, or by half that after a fall
# half-way; the bound is below that, far above what the allocator's own
# rounding moves (some 20 KiB here).
WARM_UP_PAINTS = 500
SOAK_PAINTS = 5000
SOAK_ROUND = 500
SOAK_GROWTH_LIMIT_KIB = SOAK_PAINTS // 3


def paint_round(desk, wine, program, paints):
    before = program.paint_box()
    desk.xdotool("key", "--delay", 1, *["space"] * paints, timeout=300)
    # The keys reach the program through its X connection and wineserver, and on a
    # busy machine either may wait for a processor before passing them on: a new graph
    # shows that they arrive, and only then does the program's idleness count.
    try:
        program.wait_for_change(before)
    except TestFailure:
        raise TestFailure("%d presses of Space drew no new graph" % paints)
    wait_until_idle(program.pid, timeout=180, helpers=[wineserver(wine)])
    check(program.alive(), "the program ended while painting (exit code %s):\n%s"
          % (program.process.returncode, program.log()))


def test_soak(exe):
    """Thousands of paints leave the private memory of the program's process
    where it was after the first few hundred."""
    with session() as desk, WinePrefix(desk) as wine:
        program = WineProgram(desk, wine, exe)  # active, with the keyboard on OK
        memory = [("start", private_kib(program.pid), rss_kib(program.pid))]
        paint_round(desk, wine, program, WARM_UP_PAINTS)
        memory.append((WARM_UP_PAINTS, private_kib(program.pid), rss_kib(program.pid)))
        for done in range(SOAK_ROUND, SOAK_PAINTS + 1, SOAK_ROUND):
            before = program.paint_box()
            paint_round(desk, wine, program, SOAK_ROUND)
            check(program.paint_box() != before, "%d presses of Space drew no new graph"
                  % SOAK_ROUND)
            memory.append((WARM_UP_PAINTS + done, private_kib(program.pid),
                           rss_kib(program.pid)))
        for paints, private, rss in memory:
            print("after %s paints: Private_Dirty %d KiB, VmRSS %d KiB" % (paints, private, rss))
        measured = [private for _, private, _ in memory[1:]]
        growth = measured[-1] - measured[0]
        rise = max(later - earlier for i, earlier in enumerate(measured)
                   for later in measured[i:])
        print("private memory: %+d KiB over %d paints after the first %d (%+.2f KiB a paint); "
              "largest rise %d KiB" % (growth, SOAK_PAINTS, WARM_UP_PAINTS,
                                       growth / SOAK_PAINTS, rise))
        check(rise < SOAK_GROWTH_LIMIT_KIB,
              "the private memory rose by %d KiB within %d paints after the first %d: %s"
              % (rise, SOAK_PAINTS, WARM_UP_PAINTS, measured))
        check_still_answers(desk, program)
        program.click(CANCEL)
        rc = program.wait_for_exit(timeout=30)
        check(rc == 0, "CANCEL after %d paints: exit code %s" % (
            WARM_UP_PAINTS + SOAK_PAINTS, rc))


TESTS = {
    "active_at_start": test_active_at_start,
    "storm": test_storm,
    "long_paste": test_long_paste,
    "soak": test_soak,
}
TESTS.update(("scale_%d" % scaled(100, s), scale_case(dpi, s)) for dpi, s in SCALES)


def main(argv):
    return run_named(TESTS, argv, "PROGRAM.exe",
                     how_to_build="build it with scripts/build-windows.sh")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
