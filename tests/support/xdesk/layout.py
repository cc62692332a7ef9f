# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What every end-to-end test knows of the program: its names, caption and
title, and the layout its window must have (window coordinates, the
backdrop's and the panels' geometry, the component colours)."""

import os
import re

# The executable's file name, its WM_CLASS and its name on the accessibility bus; the
# Windows program is this with ".exe".
PROGRAM_NAME = "connected-components"
APP_ID = "io.github.graphlab.ConnectedComponents"  # its Wayland application id
CAPTION = " " * 24 + "Поиск связных компонент графа"
TITLE = "Лабораторная работа №1"  # what task bars show

WINDOW_POSITION = (315, 210)  # the frame's outer top-left corner


def _window_size():
    """The window's outer size as the window's layout writes it, once, for
    the program and the page alike: its client area inside the band."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                        "ui", "Form1Layout.h")
    with open(path, encoding="utf-8") as header:
        text = header.read()
    value = {}
    for name in ("kClientWidth", "kClientHeight", "kBorderWidth"):
        found = re.search(r"constexpr int %s = (\d+);" % name, text)
        if found is None:
            raise RuntimeError("%s no longer says `constexpr int %s = N;`" % (path, name))
        value[name] = int(found.group(1))
    band = value["kBorderWidth"]
    return (value["kClientWidth"] + 2 * band, value["kClientHeight"] + 2 * band)


WINDOW_SIZE = _window_size()

# Control rectangles (x, y, w, h) in the window's own coordinates: the
# backdrop sits 8 pixels above the client area, which sits inside the band.
BAND = 5
CHART = (BAND + 0, BAND - 8)


def on_chart(x, y, w, h):
    return (CHART[0] + x, CHART[1] + y, w, h)


PAINT_BOX = on_chart(16, 16, 297, 121)
OK = on_chart(64, 240, 97, 25)
CANCEL = on_chart(192, 240, 89, 25)
ARROW_WIDTH = 15


def spin_parts(x, y, w, h):
    field = (x, y, w - ARROW_WIDTH, h)
    up = (x + w - ARROW_WIDTH, y, ARROW_WIDTH, h // 2)
    down = (x + w - ARROW_WIDTH, y + h // 2, ARROW_WIDTH, h - h // 2)
    return field, up, down


POINTS = on_chart(192, 168, 121, 22)  # the whole spin edit: field and arrows
DISTANCE = on_chart(192, 200, 121, 22)
POINTS_FIELD, POINTS_UP, POINTS_DOWN = spin_parts(*POINTS)
DISTANCE_FIELD, DISTANCE_UP, DISTANCE_DOWN = spin_parts(*DISTANCE)

# The labels' surroundings: a little round each one's text, up to the
# field beside it.
POINTS_LABEL = on_chart(10, 170, 180, 26)
DISTANCE_LABEL = on_chart(10, 202, 180, 26)

# The two panels the paint draws inside the paint box: left
# white, right coloured by component, both 105 x 105 pixels.
DISC = 5  # a vertex's disc, in logical pixels
PANEL = 105  # each panel's side
RIGHT_PANEL_OFFSET = 150  # the coloured copy's offset from the white one
LEFT_PANEL = (0, 0, PANEL, PANEL)
RIGHT_PANEL = (RIGHT_PANEL_OFFSET, 0, PANEL, PANEL)

WHITE = (255, 255, 255)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def component_colour(n, comp):
    red = (255 // n) * comp
    return (red, 255 - red, 255 - red)


def is_component_like(rgb):
    r, g, b = rgb
    return g == b and r + g == 255


# A pixel of the drawing, on the panels' dark backdrop (about (38, 41, 82))
# and the title digits (blue): the graph's colours all have red or green
# at 127 or more.
DRAWN_LEVEL = 80


def drawn(rgb):
    return max(rgb[0], rgb[1]) > DRAWN_LEVEL
