#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The program at start and on a scaled screen, on a real X server.

    scale_test.py TEST PROGRAM

TEST is one of the names in TESTS below. active_at_start: the window opens
active, with the keyboard on OK. scale_F: the program at QT_SCALE_FACTOR F
against itself at 1, on a screen F times as large (a high-density screen,
whose logical size stays 1024 x 768): the window, its place, the panels and
the discs grow by F, every control's text shows whole and grows with it,
and the drawing keeps its exact colours.

The checks of the scaled window (xdesk) are shared with the Windows tests,
which scale the program through Windows' display setting under Wine.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

from xdesk.desktop import session  # noqa: E402
from xdesk.drawing import check_keys_reach_ok  # noqa: E402
from xdesk.failure import check  # noqa: E402
from xdesk.layout import WINDOW_POSITION, WINDOW_SIZE  # noqa: E402
from xdesk.program import close_by_cancel_and_check  # noqa: E402
from xdesk.runner import run_named  # noqa: E402
from xdesk.scaled import ScaledProgram, check_scaled_drawing, scaled, use_screen_for  # noqa: E402
from xdesk.scaled_text import check_controls, ink_boxes  # noqa: E402


def start_linux(desk, binary, scale):
    env = dict(desk.env)
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    process = desk.spawn("program", [binary], env=env)
    window = desk.wait_for_window(process)
    return ScaledProgram(desk, process, window, desk.geometry(window)[:2], scale)


def check_client_size(program, size):
    wanted = scaled(WINDOW_SIZE[0], program.scale), scaled(WINDOW_SIZE[1], program.scale)
    check(all(abs(a - b) <= 1 for a, b in zip(size, wanted)),
          "scale %g: the client area is %dx%d, not %dx%d" % ((program.scale,) + size + wanted))


def scale_test(scale):
    def run(binary):
        use_screen_for(scale)
        with session() as desk:
            reference = start_linux(desk, binary, 1)
            boxes = ink_boxes(reference)
            close_by_cancel_and_check(reference)
            program = start_linux(desk, binary, scale)
            x, y, width, height = desk.geometry(program.window)
            check_client_size(program, (width, height))
            left, _right, top, _bottom = desk.frame_extents(program.window)
            corner = (x - left, y - top)
            wanted = scaled(WINDOW_POSITION[0], scale), scaled(WINDOW_POSITION[1], scale)
            check(all(abs(a - b) <= 2 for a, b in zip(corner, wanted)),
                  "scale %g: the frame is at %s, not at %s" % (scale, corner, wanted))
            print("scale %g: client area %dx%d, frame at %s" % (scale, width, height, corner))
            print(check_controls(program, boxes))
            print(check_scaled_drawing(program))
            close_by_cancel_and_check(program)
    return run


def test_active_at_start(binary):
    with session() as desk:
        program = start_linux(desk, binary, 1)
        desk.wait_for(lambda: desk.active_window() == program.window, 10,
                      "the window is not the active one at start")
        print("the window is active at start")
        check_keys_reach_ok(desk, program)


SCALES = [1.5, 2]

TESTS = {"active_at_start": test_active_at_start}
TESTS.update(("scale_%g" % s, scale_test(s)) for s in SCALES)


def main(argv):
    return run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
