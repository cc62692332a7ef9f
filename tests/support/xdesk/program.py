# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The program running on a Desktop, seen from outside: its window, pixels,
clicks and keys, its process (memory, idleness) and the ways to close it."""

import os
import subprocess
import time

from .failure import TestFailure, check, require_tools
from .layout import CANCEL, LEFT_PANEL, PAINT_BOX, WHITE, centre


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
        # mousemove --sync waits until the pointer has left the place it is at; when it is
        # at the target already, xdotool waits for that in vain and gives up only 15 s later.
        location = self.desk.xdotool("getmouselocation", "--shell")
        where = dict(v.split("=", 1) for v in location.split())
        sync = ["--sync"] if (int(where["X"]), int(where["Y"])) != (sx, sy) else []
        self.desk.xdotool("mousemove", *sync, sx, sy, "click", button)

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


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise TestFailure("no VmRSS for process %d" % pid)


def maps_library(pid, name):
    with open("/proc/%d/maps" % pid) as f:
        return any(name in line for line in f)


def wait_until_idle(pid, quiet=1.0, timeout=120, share=0.02, helpers=()):
    """Waits until the process has used at most `share` of a processor over
    `quiet` seconds in a row, without being found waiting for one, nor any of
    the `helpers` it hands its work to, at most of the looks in that time: on a
    busy machine a process with work still before it can go for a while with no
    processor at all. Fails once the process has used `timeout` seconds of
    processor time without going idle: the program's own work bounds the wait,
    not how busy the machine is."""
    ticks = os.sysconf("SC_CLK_TCK")
    allowed = share * quiet * ticks

    def cpu():
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def runnable():
        for p in (pid, *helpers):
            for task in os.listdir("/proc/%d/task" % p):
                try:
                    with open("/proc/%d/task/%s/stat" % (p, task)) as f:
                        if f.read().rsplit(")", 1)[1].split()[0] == "R":
                            return True
                except OSError:  # the thread has ended
                    pass
        return False

    start = cpu()
    last, since, looks, waiting = start, time.monotonic(), 0, 0
    while time.monotonic() - since < quiet or 2 * waiting > looks:
        check(cpu() - start < timeout * ticks, "the program used %d s of processor time "
              "without going idle" % timeout)
        time.sleep(0.1)
        now = cpu()
        looks, waiting = looks + 1, waiting + runnable()
        if now - last > allowed:  # more work since the quiet stretch began
            last, since, looks, waiting = now, time.monotonic(), 0, 0


def close_by_cancel(desk, program):
    program.click(CANCEL)


def close_by_window_manager(desk, program):
    # _NET_CLOSE_WINDOW to the window manager, which sends WM_DELETE_WINDOW.
    require_tools(["wmctrl"])
    desk.run(["wmctrl", "-i", "-c", "0x%x" % program.window])


CLOSE_WAYS = [("CANCEL", close_by_cancel), ("close request", close_by_window_manager)]


def close_by_cancel_and_check(program):
    """CANCEL ends the program with exit code 0."""
    program.click(CANCEL)
    rc = program.wait_for_exit(timeout=30)
    check(rc == 0, "CANCEL: exit code %s; output:\n%s" % (rc, program.log()))
