#!/usr/bin/env python3
"""The program at start and on a scaled screen, on a real X server.

    scale_test.py TEST PROGRAM

TEST is one of the names in TESTS below. active_at_start: the window opens
active, with the keyboard on OK. scale_F: the program at QT_SCALE_FACTOR F
against itself at 1, on a screen F times as large (a high-density screen,
whose logical size stays 1024 x 768): the window, its place, the panels and
the discs grow by F, every control's text shows whole and grows with it,
and the drawing keeps its exact colours.

The checks of the scaled window are shared with the Windows tests, which
scale the program through Windows' display setting under Wine.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import desktop_test  # noqa: E402
import xdesk  # noqa: E402
from desktop_test import (CANCEL, DISTANCE_FIELD, OK, PAINT_BOX, POINTS_FIELD,  # noqa: E402
                          WHITE, WINDOW_POSITION, WINDOW_SIZE, on_chart)
from xdesk import TestFailure, check  # noqa: E402

SCREEN = (1024, 768)
DISC = 5  # a vertex's disc, in logical pixels
PANEL = 105  # each panel's side
RIGHT_PANEL_OFFSET = 150  # the coloured copy's offset from the white one

# A pixel of the drawing, on the panels' dark backdrop (about (38, 41, 82))
# and the title digits (blue): the graph's colours all have red or green
# at 127 or more.
DRAWN_LEVEL = 80

# The labels' surroundings: a little round each one's text, up to the
# field beside it.
LABEL1 = on_chart(10, 170, 180, 26)
LABEL2 = on_chart(10, 202, 180, 26)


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
    ("points label", LABEL1, sky_blue_ink),
    ("distance label", LABEL2, sky_blue_ink),
]

# Text grows with the scale, within the rounding of hinted glyphs.
TEXT_GROWTH = (0.8, 1.3)


def scaled(value, scale):
    """A logical length in device pixels, rounded as Qt rounds."""
    return int(value * scale + 0.5)


def scaled_rect(rect, scale):
    x, y, w, h = rect
    return scaled(x, scale), scaled(y, scale), scaled(w, scale), scaled(h, scale)


def screen_size(scale):
    return scaled(SCREEN[0], scale), scaled(SCREEN[1], scale)


def use_screen_for(scale):
    """Desktops started from now on have a screen `scale` times 1024 x 768."""
    xdesk.SCREEN = "%dx%dx24" % screen_size(scale)


class ScaledProgram(desktop_test.Program):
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


def start_linux(desk, binary, scale):
    env = dict(desk.env)
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    process = desk.spawn("program", [binary], env=env)
    window = desk.wait_for_window(process)
    return ScaledProgram(desk, process, window, desk.geometry(window)[:2], scale)


def drawn(rgb):
    return max(rgb[0], rgb[1]) > DRAWN_LEVEL


def colours_of(image, rect):
    """Every pixel of the drawing in rect: {(x, y): colour}."""
    return {(x, y): p for x, y, p in image.pixels(rect) if drawn(p)}


def wait_for_graph(program, points, distance, timeout=60):
    """Types the settings, clicks OK and waits for a graph of them: `points`
    discs in distinct colours when every point is a component of its own
    (distance 0), all cyan when every point is in one (distance 100). A new
    graph is asked for while coinciding points hide a colour. Returns the
    paint box's image."""
    if distance == 0:
        wanted = {desktop_test.component_colour(points, c) for c in range(points)}
    else:
        wanted = {desktop_test.component_colour(points, 0)}
    program.set_field(POINTS_FIELD, str(points))
    program.set_field(DISTANCE_FIELD, str(distance))
    seen = None
    for _ in range(4):
        program.click(OK)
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
    palette = {desktop_test.component_colour(points, c) for c in range(points)}
    stray = {p for p in right.values() if p not in palette}
    check(not stray, "%d points at distance %d, scale %g: the right panel shows colours "
          "outside the palette: %s" % (points, distance, program.scale, sorted(stray)[:8]))
    outside = [xy for xy, _ in colours_of(image, (0, 0, image.width, image.height)).items()
               if not any(desktop_test.inside(program.panel(r), *xy) for r in (False, True))]
    check(not outside, "scale %g: the drawing reaches outside its panels at %s"
          % (program.scale, outside[:5]))


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def check_discs(program, image, points):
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


def check_scaled_drawing(program):
    """The drawing at the program's scale: discs, panels, exact colours."""
    image = wait_for_graph(program, 20, 0)
    check_exact_colours(program, image, 20, 0)
    discs = check_discs(program, image, 20)
    image = wait_for_graph(program, 20, 100)
    check_exact_colours(program, image, 20, 100)
    return discs


def check_client_size(program, size):
    wanted = scaled(WINDOW_SIZE[0], program.scale), scaled(WINDOW_SIZE[1], program.scale)
    check(all(abs(a - b) <= 1 for a, b in zip(size, wanted)),
          "scale %g: the client area is %dx%d, not %dx%d" % ((program.scale,) + size + wanted))


def close(program):
    program.click(CANCEL)
    rc = program.wait_for_exit(timeout=30)
    check(rc == 0, "CANCEL: exit code %s; output:\n%s" % (rc, program.log()))


def scale_test(scale):
    def run(binary):
        use_screen_for(scale)
        with desktop_test.session() as desk:
            reference = start_linux(desk, binary, 1)
            boxes = ink_boxes(reference)
            close(reference)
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
            close(program)
    return run


def active_window(desk):
    out = desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
    return int(out.split("#", 1)[1].split(",")[0], 16) if "#" in out else None


def check_keys_reach_ok(desk, program):
    """Space and Enter, sent to whatever window has the keyboard, each draw
    a new graph: the keyboard is on OK."""
    for key in ("space", "Return"):
        before = program.wait_for_still()
        desk.xdotool("key", key)
        try:
            program.wait_for_change(before, timeout=10)
        except TestFailure:
            raise TestFailure("%s drew no new graph: the keyboard is not on OK" % key)
    print("Space and Enter each drew a new graph")


def test_active_at_start(binary):
    with desktop_test.session() as desk:
        program = start_linux(desk, binary, 1)
        desk.wait_for(lambda: active_window(desk) == program.window, 10,
                      "the window is not the active one at start")
        print("the window is active at start")
        check_keys_reach_ok(desk, program)


SCALES = [1.5, 2]

TESTS = {"active_at_start": test_active_at_start}
TESTS.update(("scale_%g" % s, scale_test(s)) for s in SCALES)


def main(argv):
    return xdesk.run_named(TESTS, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
