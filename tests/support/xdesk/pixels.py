# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What the screen shows, as a person at it would see it: screenshots of
the virtual desktop (ImageMagick's import) as RGB pixels."""

import subprocess

from .children import die_with_parent
from .failure import check


class Image:
    """RGB pixels of a screen rectangle."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def pixels(self, rect=None):
        """(x, y, (r, g, b)) for every pixel, or those inside rect=(x, y, w, h)."""
        x0, y0, w, h = rect if rect else (0, 0, self.width, self.height)
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                yield x, y, self.pixel(x, y)

    def crop(self, x0, y0, w, h):
        rows = []
        for y in range(y0, y0 + h):
            i = 3 * (y * self.width + x0)
            rows.append(self.data[i:i + 3 * w])
        return Image(w, h, b"".join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)


def parse_ppm(blob):
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields = []
    pos = 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        start = pos
        while not blob[pos:pos + 1].isspace():
            pos += 1
        fields.append(blob[start:pos])
    pos += 1
    check(fields[0] == b"P6", "screenshot is not a binary PPM")
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    check(maxval == 255, "screenshot has %d levels per channel, not 256" % (maxval + 1))
    data = blob[pos:pos + 3 * width * height]
    check(len(data) == 3 * width * height, "screenshot is truncated")
    return Image(width, height, data)


class ScreenPixels:
    """The pixels part of a Desktop: needs its env and run()."""

    def screenshot(self, x, y, w, h):
        """What the screen shows in the rectangle, as a person would see it."""
        blob = subprocess.run(["import", "-silent", "-window", "root", "-crop",
                               "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, timeout=30,
                              preexec_fn=die_with_parent)
        check(blob.returncode == 0, "import failed: " + blob.stderr.decode(errors="replace"))
        image = parse_ppm(blob.stdout)
        check((image.width, image.height) == (w, h), "screenshot has the wrong size")
        return image

    def save_png(self, window, path, frame=True):
        argv = ["import", "-silent"] + (["-frame"] if frame else []) + \
               ["-window", str(window), path]
        self.run(argv)
