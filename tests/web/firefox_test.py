"""The page in Firefox ESR: loaded and drawn, seen on a screenshot of its
headless mode (which needs no driver)."""

import os
import shutil
import subprocess
import tempfile

import webpage
from webpage import FORM, check

FIREFOX = "/usr/bin/firefox-esr"


def test_firefox():
    """Firefox's headless screenshot is taken when the page has loaded; the
    page's "drawn" address waits for the program's first paint before it
    lets the load end, so the picture shows the window, not the progress."""
    check(shutil.which(FIREFOX), "firefox-esr is missing: install the Debian package firefox-esr")
    profile = tempfile.mkdtemp(prefix="cc-web-firefox-")
    shot = os.path.join(profile, "shot.png")
    try:
        with webpage.server() as url:
            subprocess.run([FIREFOX, "--headless", "--no-remote", "--profile", profile,
                            "--window-size=%d,%d" % (FORM[0] + 100, FORM[1] + 140),
                            "--screenshot", shot, url + "?drawn"],
                           check=True, timeout=150, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        with open(shot, "rb") as f:
            image = webpage.parse_png(f.read())
        # The page's frame (16 px margin, the caption bar) and then the form:
        # the paint box shows the graph's white and coloured discs.
        top = 16 + 22
        box = webpage.PAINT_BOX
        painted = [c for _, _, c in image.pixels((16 + box[0], top + box[1], box[2], box[3]))
                   if webpage.drawn(c)]
        whites = sum(1 for c in painted if c == webpage.WHITE)
        check(whites >= 10, "Firefox shows no graph in the paint box (%d drawn pixels, "
              "%d white)" % (len(painted), whites))
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    webpage.run({"firefox": test_firefox})
