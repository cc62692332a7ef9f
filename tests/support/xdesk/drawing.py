# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Checks of the drawing that the Linux and the Windows program share: the
palette of a graph, a fresh graph where a part is uncovered and nowhere
else, and the keyboard on OK."""

import time

from .failure import TestFailure, check
from .layout import (LEFT_PANEL, OK, PAINT_BOX, POINTS_FIELD, DISTANCE_FIELD, RIGHT_PANEL,
                     WHITE, component_colour, inside, is_component_like)


def graph_colour(x, rgb):
    """Whether a paint-box pixel has a colour the graph is drawn in."""
    if inside(LEFT_PANEL, x, 0):
        return rgb == WHITE
    if inside(RIGHT_PANEL, x, 0):
        return is_component_like(rgb)
    return False


def set_dense_graph(program):
    """20 points, distance 100: lines everywhere, so any fresh graph shows."""
    program.set_field(POINTS_FIELD, "20")
    program.set_field(DISTANCE_FIELD, "100")
    before = program.paint_box()
    program.click(OK)
    program.wait_for_change(before)


def cover_and_uncover(desk, program, rect, before):
    """Shows another window over rect (paint-box coordinates) until the
    screen shows it there, then closes it. Returns the part of the paint
    box that the window and its frame covered."""
    sx, sy = program.screen(PAINT_BOX[0] + rect[0], PAINT_BOX[1] + rect[1])
    cover = desk.spawn("cover", ["xmessage", "-title", "cover-window", "-geometry",
                                 "%dx%d+%d+%d" % (rect[2], rect[3], sx, sy), "covered"])
    try:
        window = desk.wait_for_window(cover, name="^cover-window$")
        cx, cy, cw, ch = desk.geometry(window)
        left, right, top, bottom = desk.frame_extents(window)
        covered = (cx - left - program.origin[0] - PAINT_BOX[0],
                   cy - top - program.origin[1] - PAINT_BOX[1],
                   cw + left + right, ch + top + bottom)
        check(clip(covered) == covered and covered[2] * covered[3] > 0,
              "the cover window's frame %s is not inside the drawing area" % (covered,))
        inner = (covered[0] + left, covered[1] + top, cw, ch)
        desk.wait_for(lambda: program.paint_box().crop(*inner) != before.crop(*inner), 10,
                      "the cover window never showed over the drawing area")
    finally:
        desk.end(cover)
    return covered


def check_uncover(desk, program):
    """Covers a part of the drawing area and uncovers it until the uncovered
    part shows a new graph, and checks that nothing else changed."""
    # Paint-box coordinates: across the gap, over parts of both panels.
    wanted = (60, 25, 150, 50)
    set_dense_graph(program)
    for attempt in range(1, 4):
        time.sleep(0.2)
        before = program.paint_box()
        covered = cover_and_uncover(desk, program, wanted, before)
        # Wait until the uncovered part is painted again and the screen is still.
        after = program.wait_for_still()
        outside = [(x, y) for x, y, p in before.pixels()
                   if not inside(covered, x, y) and after.pixel(x, y) != p]
        check(not outside,
              "%d pixels outside the covered part %s changed, e.g. %s: more than the "
              "uncovered part was painted" % (len(outside), covered, outside[:5]))
        changed = [(x, y) for x, y, p in before.pixels(covered)
                   if after.pixel(x, y) != p]
        # Every changed pixel was or is part of a graph: the part shows the
        # backdrop with a graph on it, not what the cover window left behind.
        leftovers = [(x, y) for x, y in changed
                     if not graph_colour(x, before.pixel(x, y))
                     and not graph_colour(x, after.pixel(x, y))]
        check(not leftovers,
              "%d uncovered pixels show neither the old nor a new graph, e.g. %s %s"
              % (len(leftovers), leftovers[:3],
                 [after.pixel(x, y) for x, y in leftovers[:3]]))
        if changed:
            print("attempt %d: %d pixels of the uncovered part %s were drawn anew, "
                  "none outside it" % (attempt, len(changed), covered))
            check(program.alive(), "the program exited")
            return
    raise TestFailure("three uncoverings drew exactly the old graph again")


def clip(rect, bounds=(0, 0, *PAINT_BOX[2:])):
    """rect cut to bounds, by default the paint box in its own coordinates."""
    x0 = max(rect[0], bounds[0])
    y0 = max(rect[1], bounds[1])
    x1 = min(rect[0] + rect[2], bounds[0] + bounds[2])
    y1 = min(rect[1] + rect[3], bounds[1] + bounds[3])
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def palette_colours(program):
    """The component colours the right panel shows."""
    image = program.paint_box()
    return {p for _, _, p in image.pixels(RIGHT_PANEL) if is_component_like(p)}


def wait_for_palette(desk, program, n, timeout=60):
    """Waits until the right panel shows n discs in the n distinct colours of
    n's palette and no other component colour; a new graph is asked for
    (OK) whenever the screen has stood still without it, since coinciding
    points can hide a colour. Input still queued is handled first, in order,
    so the last graph drawn is one of the settings typed last."""
    expected = {component_colour(n, c) for c in range(n)}
    deadline = time.monotonic() + timeout
    seen, still_since, retries = None, time.monotonic(), 0
    while time.monotonic() < deadline:
        colours = palette_colours(program)
        if colours == expected:
            return
        if colours != seen:
            seen, still_since = colours, time.monotonic()
        elif time.monotonic() - still_since > 2 and retries < 3:
            program.click(OK)
            retries += 1
            still_since = time.monotonic()
        time.sleep(0.1)
    raise TestFailure("the right panel shows the colours %s, not the %d colours of %d points %s"
                      % (sorted(seen), n, n, sorted(expected)))


def type_known_settings_and_check(desk, program, points, distance):
    program.set_field(POINTS_FIELD, str(points))
    program.set_field(DISTANCE_FIELD, str(distance))
    program.click(OK)
    wait_for_palette(desk, program, points)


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
