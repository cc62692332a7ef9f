# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The window at a display scale: the program on a screen of `scale` device
pixels per logical pixel (ScaledProgram), and its drawing there, discs and
panels grown by the scale, in exact colours."""

from . import desktop
from .failure import TestFailure, check
from .layout import (DISC, OK, PAINT_BOX, PANEL, POINTS_FIELD, DISTANCE_FIELD, RIGHT_PANEL_OFFSET,
                     WHITE, component_colour, drawn, inside)
from .program import Program


def scaled(value, scale):
    """A logical length in device pixels, rounded as Qt rounds."""
    return int(value * scale + 0.5)


def scaled_rect(rect, scale):
    return tuple(scaled(v, scale) for v in rect)


class ScaledProgram(Program):
    """The program seen from outside on a screen of `scale` device pixels per
    logical pixel. Rectangles are given in logical window coordinates, as
    for the unscaled window; origin is the client area's top-left corner on
    the screen."""

    def __init__(self, desk, process, window, origin, scale):
        self.desk = desk
        self.process = process
        self.window = window
        self.origin = origin
        self.scale = scale
        self.wait_for_first_paint()

    def screen(self, x, y):
        return (self.origin[0] + scaled(x, self.scale), self.origin[1] + scaled(y, self.scale))

    def shot(self, rect):
        x, y, w, h = scaled_rect(rect, self.scale)
        return self.desk.screenshot(self.origin[0] + x, self.origin[1] + y, w, h)

    def panel(self, right):
        """A panel's rectangle in the paint box's device pixels, with the
        device pixels its edges fall into."""
        x = int(RIGHT_PANEL_OFFSET * self.scale) if right else 0
        side = int(PANEL * self.scale) + 2
        return (x, 0, side, side)

    def wait_for_first_paint(self, timeout=30):
        def painted():
            image = self.paint_box()
            return any(p == WHITE for _, _, p in image.pixels(self.panel(False)))

        self.desk.wait_for(painted, timeout, "the first graph was never drawn")


LOGICAL_SCREEN = (1024, 768)


def use_screen_for(scale):
    """Desktops started from now on have a screen `scale` times 1024 x 768:
    a high-density screen, whose logical size stays 1024 x 768."""
    desktop.SCREEN = "%dx%dx24" % (scaled(LOGICAL_SCREEN[0], scale),
                                   scaled(LOGICAL_SCREEN[1], scale))


def colours_of(image, rect):
    """Every pixel of the drawing in rect: {(x, y): colour}."""
    return {(x, y): p for x, y, p in image.pixels(rect) if drawn(p)}


def wait_for_graph(program, points, distance):
    """Types the settings, clicks OK and waits for a graph of them: `points`
    discs in distinct colours when every point is a component of its own
    (distance 0), all cyan when every point is in one (distance 100). A new
    graph is asked for while coinciding points hide a colour. Returns the
    paint box's image."""
    if distance == 0:
        wanted = {component_colour(points, c) for c in range(points)}
    else:
        wanted = {component_colour(points, 0)}
    program.set_field(POINTS_FIELD, str(points))
    program.set_field(DISTANCE_FIELD, str(distance))
    seen = None
    for _ in range(4):
        # The picture the click draws: a still picture alone may be the one before it, when
        # the program has yet to take the click (or the keys before it) in.
        before = program.paint_box()
        program.click(OK)
        program.wait_for_change(before)
        image = program.wait_for_still()
        seen = set(colours_of(image, program.panel(True)).values())
        if seen == wanted:
            return image
    raise TestFailure("%d points at distance %d: the right panel shows the colours %s, not %s"
                      % (points, distance, sorted(seen), sorted(wanted)))


def check_exact_colours(program, image, points, distance):
    """Every pixel of the drawing has the exact colour of what it draws: no
    blend with the backdrop at the discs' and lines' edges."""
    left = colours_of(image, program.panel(False))
    stray = {p for p in left.values() if p != WHITE}
    check(not stray, "%d points at distance %d, scale %g: the left panel shows colours other "
          "than white: %s" % (points, distance, program.scale, sorted(stray)[:8]))
    right = colours_of(image, program.panel(True))
    palette = {component_colour(points, c) for c in range(points)}
    stray = {p for p in right.values() if p not in palette}
    check(not stray, "%d points at distance %d, scale %g: the right panel shows colours "
          "outside the palette: %s" % (points, distance, program.scale, sorted(stray)[:8]))
    outside = [xy for xy, _ in colours_of(image, (0, 0, image.width, image.height)).items()
               if not any(inside(program.panel(r), *xy) for r in (False, True))]
    check(not outside, "scale %g: the drawing reaches outside its panels at %s"
          % (program.scale, outside[:5]))


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def check_discs(program, image):
    """With every point its own component, each colour is one disc: the
    discs are DISC times the scale across, and the white panel shows each
    one RIGHT_PANEL_OFFSET times the scale to the left."""
    scale = program.scale
    right = colours_of(image, program.panel(True))
    by_colour = {}
    for xy, p in right.items():
        by_colour.setdefault(p, []).append(xy)
    sizes = sorted(bounds(xys)[2:] for xys in by_colour.values())
    side = DISC * scale
    # A later disc may cover part of an earlier one, never make it larger.
    whole = [s for s in sizes if abs(s[0] - side) <= 1 and abs(s[1] - side) <= 1]
    check(all(w <= side + 1 and h <= side + 1 for w, h in sizes) and
          len(whole) >= len(sizes) // 2,
          "scale %g: discs measure %s pixels, not %.2f" % (scale, sizes, side))
    # At a whole scale a whole disc covers its logical pixels' device pixels
    # exactly: its corner lies on a logical pixel's corner.
    px, py = scaled(PAINT_BOX[0], scale), scaled(PAINT_BOX[1], scale)
    misplaced = []
    for xys in by_colour.values():
        x, y, w, h = bounds(xys)
        if w == h == side:
            corner = (px + x, py + y)
            if any(c % scale for c in corner):
                misplaced.append(corner)
    check(not misplaced, "scale %g: discs start off the logical pixels' corners, at device "
          "pixels %s of the window" % (scale, misplaced[:5]))
    # Where the offset falls between device pixels, the copies' discs lie
    # at different fractions of a pixel and round to a pixel either way.
    left = colours_of(image, program.panel(False))
    offset = RIGHT_PANEL_OFFSET * scale
    near = [(dx, dy) for dx in range(int(offset) - 1, int(offset) + 3) for dy in (-1, 0, 1)]
    for here, there, shift, what in ((right, left, 1, "white"), (left, right, -1, "coloured")):
        unmatched = [(x, y) for x, y in here
                     if not any((x - shift * dx, y + dy) in there for dx, dy in near)]
        check(not unmatched, "scale %g: %d pixels of a disc have none of the %s panel's "
              "%.1f pixels away, e.g. %s" % (scale, len(unmatched), what, offset, unmatched[:5]))
    common = max(set(whole), key=whole.count)
    return "%d discs, %d of them whole, mostly %dx%d pixels; the copies %.1f pixels apart" % (
        len(sizes), len(whole), common[0], common[1], offset)


def check_scaled_drawing(program):
    """The drawing at the program's scale: discs, panels, exact colours."""
    image = wait_for_graph(program, 20, 0)
    check_exact_colours(program, image, 20, 0)
    discs = check_discs(program, image)
    image = wait_for_graph(program, 20, 100)
    check_exact_colours(program, image, 20, 100)
    return discs
