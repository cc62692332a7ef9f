# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Each control's text on the scaled window: whole inside its control, and
grown by the scale from its size at scale 1."""

from .failure import check
from .layout import CANCEL, DISTANCE_FIELD, DISTANCE_LABEL, OK, POINTS_FIELD, POINTS_LABEL
from .scaled import bounds


def inner(rect, inset=2):
    """The part of a control inside its frame and rounded corners."""
    x, y, w, h = rect
    return x + inset, y + inset, w - 2 * inset, h - 2 * inset


def dark_ink(rgb):
    return max(rgb) < 110


def sky_blue_ink(rgb):
    # The labels' (166, 202, 240) and its blends with the black backdrop;
    # the backdrop's lightning is white or violet (green below red).
    r, g, b = rgb
    return b > 90 and g >= 1.1 * r and b >= 1.3 * r


# Each control's rectangle, the part of it (in from its edges) where only
# its text is dark, and which pixels are its text's ink. The buttons' focus
# rectangle lies inside their frame.
CONTROLS = [
    ("OK", inner(OK, 4), dark_ink),
    ("CANCEL", inner(CANCEL, 4), dark_ink),
    ("points field", inner(POINTS_FIELD), dark_ink),
    ("distance field", inner(DISTANCE_FIELD), dark_ink),
    ("points label", POINTS_LABEL, sky_blue_ink),
    ("distance label", DISTANCE_LABEL, sky_blue_ink),
]

# Text grows with the scale, within the rounding of hinted glyphs.
TEXT_GROWTH = (0.8, 1.3)


def ink_boxes(program):
    """The bounds of each control's text on the screen, in device pixels
    relative to the control's rectangle, and that rectangle's size."""
    boxes = {}
    for name, rect, is_ink in CONTROLS:
        image = program.shot(rect)
        ink = [(x, y) for x, y, p in image.pixels() if is_ink(p)]
        check(ink, "scale %g: the %s shows no text" % (program.scale, name))
        boxes[name] = (bounds(ink), (image.width, image.height))
    return boxes


def check_controls(program, reference):
    """Every control's text lies inside the control and grows by the scale
    from its size at scale 1 (`reference`, from ink_boxes): a control cut
    off by its neighbour or the window's edge, or text clipped by its
    control, shows less."""
    scale = program.scale
    low, high = TEXT_GROWTH
    boxes = ink_boxes(program)
    for name, ((x, y, w, h), (cw, ch)) in boxes.items():
        check(x >= 1 and y >= 1 and x + w <= cw - 1 and y + h <= ch - 1,
              "scale %g: the %s's text reaches its edge (text %s in %dx%d): cut off"
              % (scale, name, (x, y, w, h), cw, ch))
        _, _, w1, h1 = reference[name][0]
        check(low * scale <= w / w1 <= high * scale and low * scale <= h / h1 <= high * scale,
              "scale %g: the %s's text is %dx%d pixels, %dx%d at scale 1: it did not grow by "
              "the scale" % (scale, name, w, h, w1, h1))
    return "text of %d controls whole, grown by %s" % (len(CONTROLS), ", ".join(
        "%.2f" % (b[0][2] / reference[n][0][2]) for n, b in boxes.items()))
