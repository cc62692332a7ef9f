"""The page in Firefox ESR, seen on a screenshot of its headless mode
(which needs no driver): the page loads and draws there. Headless Firefox
on a machine without a GPU gives pages no WebGL, which the program draws
through; the page then says so in words, and the screenshot must show
those words' box, not an empty or a loading page."""

import os
import shutil
import subprocess
import tempfile

import webpage
from webpage import FORM, check

FIREFOX = "/usr/bin/firefox-esr"
# The page's layout: a 16-pixel margin, then the caption bar (dark blue at
# its left end), then the form or the status box (#ece9d8).
MARGIN = 16
CAPTION_BAR = 22
STATUS_BOX = (0xec, 0xe9, 0xd8)


def test_firefox():
    check(shutil.which(FIREFOX), "firefox-esr is missing: install the Debian package firefox-esr")
    profile = tempfile.mkdtemp(prefix="cc-web-firefox-")
    shot = os.path.join(profile, "shot.png")
    try:
        with webpage.server() as url:
            subprocess.run([FIREFOX, "--headless", "--no-remote", "--profile", profile,
                            "--window-size=%d,%d" % (FORM[0] + 100, FORM[1] + 140),
                            "--screenshot", shot, url],
                           check=True, timeout=150, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        with open(shot, "rb") as f:
            image = webpage.parse_png(f.read())
        bar = image.pixel(MARGIN + 2, MARGIN + 2)
        check(bar[2] > 80 and bar[0] < 40, "no caption bar at the page's top left: %s" % (bar,))
        top = MARGIN + CAPTION_BAR
        box = webpage.PAINT_BOX
        painted = [c for _, _, c in image.pixels((MARGIN + box[0], top + box[1], box[2], box[3]))
                   if webpage.drawn(c)]
        whites = sum(1 for c in painted if c == webpage.WHITE)
        status = sum(1 for _, _, c in image.pixels((MARGIN, top, FORM[0], 60)) if c == STATUS_BOX)
        dark = sum(1 for _, _, c in image.pixels((MARGIN, top, FORM[0], 60)) if max(c) < 90)
        if whites >= 10:
            print("Firefox drew the window and its graph")
            return
        # No graph: the status box with the no-WebGL message, four lines of
        # dark text (the loading box has one line and its progress bar).
        rows = {y for _, y, c in image.pixels((MARGIN, top, FORM[0], 100)) if max(c) < 90}
        check(status > 2000 and dark > 200 and rows and max(rows) - min(rows) > 45,
              "Firefox shows neither the graph (%d white pixels) nor the page's message "
              "(%d pixels of its box, %d of text over %d rows)"
              % (whites, status, dark, max(rows) - min(rows) if rows else 0))
        print("Firefox drew the page and its message (no WebGL in headless Firefox here)")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    webpage.run({"firefox": test_firefox})
