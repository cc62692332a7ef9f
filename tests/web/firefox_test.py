# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The page in Firefox ESR: it loads, draws the window and its graph, and
takes the keyboard. Headless Firefox gives pages no WebGL on a machine
without a GPU, and the program draws through WebGL; Firefox on an X
desktop of the test's own (Xvfb, Mesa's software GL) gives it, so the
test runs Firefox there, in kiosk mode (the page alone, at the screen's
top left), and reads what the screen shows."""

import os
import sys

import webpage
from webpage import (FORM, KIOSK_CAPTION_BAR, KIOSK_MARGIN, LEFT_PANEL, PAINT_BOX, RIGHT_PANEL,
                     WHITE, component_colour, drawn, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from xdesk.desktop import Desktop  # noqa: E402


def paint_box(desk):
    x, y, w, h = PAINT_BOX
    return desk.screenshot(KIOSK_MARGIN + x, KIOSK_MARGIN + KIOSK_CAPTION_BAR + y, w, h)


def panel_pixels(image, rect):
    x0, y0, w, h = rect
    return [image.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]


def shows_graph(image):
    """The window's two panels: on their dark boxes, white discs on the left
    and, on the right, discs in the colours of the components of the five
    points the window starts with (and nothing of the browser's own)."""
    left = panel_pixels(image, LEFT_PANEL)
    right = panel_pixels(image, RIGHT_PANEL)
    colours = {component_colour(5, c) for c in range(5)}
    dark = sum(1 for c in left + right if max(c) < 90)
    return (dark > len(left + right) // 2
            and sum(1 for c in left if c == WHITE) >= 10
            and sum(1 for c in right if c in colours) >= 10
            and all(c in colours or not drawn(c) for c in right))


def test_firefox():
    with Desktop() as desk, webpage.server() as url:
        firefox = webpage.start_firefox(desk, url)
        first = wait_for(lambda: firefox.poll() is None and (lambda i: shows_graph(i) and i)(
                             paint_box(desk)), 120,
                         "Firefox did not draw the window's graph (log: %s)"
                         % desk.log("firefox")[-400:], interval=0.5)
        # The keyboard is on OK: Space draws a new graph.
        desk.xdotool("key", "space")
        wait_for(lambda: (lambda i: shows_graph(i) and i != first)(paint_box(desk)), 60,
                 "Space in Firefox drew no new graph", interval=0.2)
        print("Firefox drew the window, its graph and a new one at Space (form %dx%d)" % FORM)


if __name__ == "__main__":
    webpage.run({"firefox": test_firefox})
