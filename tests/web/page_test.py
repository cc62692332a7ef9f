# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The web page in headless Chromium: the window as the desktop has it, from
loading to CANCEL, for a screen reader, offline, under a storm of input and
over thousands of OKs. One case per run: page_test.py CASE."""

import os
import random
import shutil
import subprocess
import tempfile
import time

import webpage
from xdesk.storm import Storm, print_keys_sent, storm_seed
from webpage import (CANCEL, CAPTION, COUNTERS, DISC, DISTANCE, DISTANCE_NAME, FORM, LEFT_PANEL,
                     OK, PAINT_BOX, PICTURE_NAME, POINTS, POINTS_NAME, RIGHT_PANEL, WAIT, WHITE,
                     centre, check, check_controls_shown, check_repeat, component_colour, drawn,
                     field_part, inside, scaled, value_steps, wait_for)


def beeps(p):
    return p.js("return window.__cc.beeps")


def click_field(p, rect):
    """Clicks into the field's text and waits for it to have the focus."""
    name = POINTS_NAME if rect == POINTS else DISTANCE_NAME
    # Two clicks on one spot in quick succession are a double click, which
    # moves no focus: each click lands elsewhere along the field.
    click_field.clicks += 1
    x, y, w, h = field_part(rect, "text")
    p.click((x + (20 if click_field.clicks % 2 else w - 40), y, 20, h))
    wait_for(lambda: p.focused() == name, WAIT,
             "a click did not bring the focus to %s (it is on %s)" % (name, p.focused()))


click_field.clicks = 0


def set_field(p, rect, text):
    """Clicks into the field, selects all, types text and waits for the field
    to hold it."""
    index = 0 if rect == POINTS else 1
    name = POINTS_NAME if rect == POINTS else DISTANCE_NAME
    click_field(p, rect)
    p.key("a", p.CTRL)
    p.type(text)
    wait_for(lambda: p.texts()[index] == text, WAIT, "typing %r left %s reading %r"
             % (text, name, p.texts()[index]))


def press_ok(p, how="Space"):
    """OK by how (a key while OK has the focus, or a click) and waits for the
    announcement of the new graph."""
    before = p.announcements()
    if how == "click":
        p.click(OK)
    else:
        p.key(how)
    p.wait_announcement(before, "OK by %s drew no new graph" % how)


def colours(image, rect):
    return {(x, y): c for x, y, c in image.pixels(rect) if drawn(c)}


def panel(p, right):
    return scaled(RIGHT_PANEL if right else LEFT_PANEL, p.scale)


def graph_of(p, points, distance):
    """Sets the fields, presses OK until the right panel shows every point's
    own colour (distance 0) or one colour (distance 100); returns the paint
    box."""
    set_field(p, POINTS, str(points))
    set_field(p, DISTANCE, str(distance))
    wanted = ({component_colour(points, c) for c in range(points)} if distance == 0
              else {component_colour(points, 0)})
    seen = None
    for _ in range(6):
        press_ok(p, "click")
        image = p.paint_box()
        seen = set(colours(image, panel(p, True)).values())
        if seen == wanted:
            return image
    raise webpage.TestFailure("%d points at distance %d: the right panel shows %s, not %s"
                              % (points, distance, sorted(seen), sorted(wanted)))


def test_load():
    with webpage.page(before_load=COUNTERS) as p:
        check(p.js("return document.title") == CAPTION.strip(),
              "the tab's title is %r" % p.js("return document.title"))
        check(p.js("return document.querySelector('h1').textContent") == CAPTION.strip(),
              "the heading is not the caption")
        check(p.focused() == "OK", "the focus is on %r at start, not on OK" % p.focused())
        active = p.js("return document.activeElement && document.activeElement.tagName")
        check(active == "CANVAS", "the keyboard goes to %s, not to the window" % active)
        image = p.paint_box()
        for right in (False, True):
            check(colours(image, panel(p, right)), "the first graph is not drawn")
        # As on the desktop, a new graph is news only after OK: the first
        # graph and the paints of the start say nothing, once the frames
        # they asked for are drawn.
        next_frames(p)
        said = live_texts(p)
        check(not said and p.announcements() == 0, "at load, before any OK, the page said %s"
              " (%d announcements)" % (webpage.dump(sorted(said)), p.announcements()))
        # The keyboard works at once: Space on OK draws a new graph.
        press_ok(p)
        errors = p.console_errors()
        check(not errors, "the console shows errors: %s" % webpage.dump(errors[:5]))
        icon = p.js("return fetch('icon-32.png').then(r => r.status)")
        check(icon == 200, "the favicon answers %s" % icon)


def next_frames(p):
    """Waits for the browser to draw two frames: what the page has asked for
    at the next one is done."""
    p.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "requestAnimationFrame(() => requestAnimationFrame(() => done()));")


def test_any_wasm_type():
    """A host that sends the program as another type than application/wasm
    (a plain static host with no setting for it) still starts it."""
    with webpage.page(wasm_type="application/octet-stream") as p:
        sent = p.js("return fetch('connected-components.wasm')"
                    ".then(r => r.headers.get('Content-Type'))")
        check(sent == "application/octet-stream", "the server sent the program as %s" % sent)
        check(p.state() == "running", "the page is %s, not running" % p.state())
        press_ok(p)
        errors = p.console_errors()
        check(not errors, "the console shows errors: %s" % webpage.dump(errors[:5]))


def test_missing():
    """Where the browser lacks WebAssembly or WebGL, the page says so in words
    and draws no canvas."""
    for script, word in (("delete window.WebAssembly;", "WebAssembly"),
                         ("HTMLCanvasElement.prototype.getContext = () => null;", "WebGL")):
        with webpage.page(before_load=script, start=False) as p:
            p.open()
            wait_for(lambda: p.state() == "failed", WAIT,
                     "without %s the page did not give up" % word)
            text = p.js("return document.getElementById('message').textContent")
            check(word in text, "without %s the page says %r" % (word, text))
            check(not p.js("return document.querySelector('canvas')"),
                  "without %s the page still made a canvas" % word)
            left = p.js("return document.getElementById('mirror').textContent")
            check(not left, "without %s a reader still finds the window's %r" % (word, left))
            check(not p.js("return document.querySelector('[role=application]')"),
                  "without %s a reader still finds the window's application" % word)
            check(p.js("return document.getElementById('progress').hidden"),
                  "without %s the page still shows its progress" % word)


def test_progress():
    """While the program loads over a slow link, the page shows how far:
    the progress bar moves forward before the window appears."""
    # On the prototype, before any of the page's scripts: the download may be
    # under way, or over, before the document has finished loading.
    watch = """
        window.__ccProgress = [];
        {
          const seen = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, 'value');
          Object.defineProperty(HTMLProgressElement.prototype, 'value', {
            get() { return seen.get.call(this); },
            set(v) { window.__ccProgress.push(v); seen.set.call(this, v); }});
        }"""
    with webpage.page(before_load=watch, start=False) as p:
        # 4 MB/s: the program's 5.7 MB (the test server does not compress)
        # in about 1.5 s, long past the moment the page starts counting.
        p.cdp("Network.enable")
        p.cdp("Network.emulateNetworkConditions", offline=False, latency=20,
              downloadThroughput=4_000_000, uploadThroughput=1_000_000)
        p.open()
        p.wait_running()
        seen = p.js("return window.__ccProgress")
        moved = [v for v in seen if 0 < v < 1]
        check(len(set(moved)) >= 3 and moved == sorted(moved),
              "the progress bar went through %s while the program loaded" % seen[:10])


def test_new_graph_per_load():
    with webpage.page() as p:
        first = p.paint_box().rgb
        p.open()
        p.wait_running()
        second = p.paint_box().rgb
        check(first != second, "two loads of the page drew the same first graph")


def check_layout(scale):
    with webpage.page(scale=scale, before_load=COUNTERS) as p:
        check(p.js("return window.devicePixelRatio") == scale, "devicePixelRatio is not %g" % scale)
        left, top, width, height = p.form_origin()
        check((width, height) == FORM, "the form is %gx%g CSS pixels, not %dx%d"
              % (width, height, *FORM))
        shot = p.screenshot()
        check((shot.width, shot.height) == scaled(FORM, scale),
              "the form's picture is %dx%d device pixels at scale %g"
              % (shot.width, shot.height, scale))
        # The canvas is as many device pixels as the screen shows: sharp.
        canvas = p.js("const c = document.querySelector('#screen canvas');"
                      "return [c.width, c.height];")
        check(tuple(canvas) == scaled(FORM, scale), "the canvas is %s device pixels" % canvas)
        check_controls_shown(shot, scale, "at scale %g" % scale)
        # The graph in the exact colours of the rules, each point a disc of
        # its own size, nothing drawn outside the two panels.
        points = 12
        image = graph_of(p, points, 0)
        left_colours = colours(image, panel(p, False))
        stray = {c for c in left_colours.values() if c != WHITE}
        check(not stray, "the left panel shows colours other than white: %s" % sorted(stray)[:8])
        right_colours = colours(image, panel(p, True))
        palette = {component_colour(points, c) for c in range(points)}
        stray = {c for c in right_colours.values() if c not in palette}
        check(not stray, "the right panel shows colours outside the palette: %s"
              % sorted(stray)[:8])
        outside = [xy for xy in colours(image, (0, 0, image.width, image.height))
                   if not any(inside(panel(p, r), *xy) for r in (False, True))]
        check(not outside, "the drawing reaches outside its panels at %s" % outside[:5])
        by_colour = {}
        for (x, y), c in right_colours.items():
            by_colour.setdefault(c, []).append((x, y))
        side = DISC * scale
        sizes = [(max(x for x, _ in xys) - min(x for x, _ in xys) + 1,
                  max(y for _, y in xys) - min(y for _, y in xys) + 1)
                 for xys in by_colour.values()]
        check(all(w <= side and h <= side for w, h in sizes) and (side, side) in sizes,
              "the discs are %s device pixels across, not %d" % (sorted(set(sizes)), side))


def test_layout_100():
    check_layout(1)


def test_layout_200():
    check_layout(2)


def test_keys():
    with webpage.page(before_load=COUNTERS) as p:
        check(p.values() == (5, 50), "the fields start at %s, not 5 and 50" % (p.values(),))
        # Tab order, as on the desktop.
        for name in (POINTS_NAME, DISTANCE_NAME, "CANCEL", "OK"):
            p.key("Tab")
            wait_for(lambda: p.focused() == name, WAIT,
                     "Tab did not bring the focus to %s (it is on %s)" % (name, p.focused()))
        # Space and Enter on OK draw a new graph, and the focus stays.
        for key in ("Space", "Enter"):
            press_ok(p, key)
            check(p.focused() == "OK", "after %s on OK the focus is on %s" % (key, p.focused()))
        # Up and Down in a field step by one; the arrows too.
        p.key("Tab")
        wait_for(lambda: p.focused() == POINTS_NAME, WAIT, "Tab did not reach the points field")
        for key, wanted in (("Up", 6), ("Up", 7), ("Down", 6)):
            p.key(key)
            wait_for(lambda: p.values()[0] == wanted, WAIT, "%s left the points at %s, not %d"
                     % (key, p.values()[0], wanted))
        for part, wanted in (("up", 51), ("down", 50), ("down", 49)):
            p.click(field_part(DISTANCE, part))
            wait_for(lambda: p.values()[1] == wanted, WAIT,
                     "the %s arrow left the distance at %s, not %d" % (part, p.values()[1], wanted))
        # Typing replaces the text, a letter is refused with a beep.
        set_field(p, POINTS, "9")
        wait_for(lambda: p.values()[0] == 9, WAIT, "typing 9 left the points at %s" % p.values()[0])
        before = beeps(p)
        p.key("x")
        wait_for(lambda: beeps(p) > before, WAIT, "a letter in the field did not beep")
        check(p.values()[0] == 9, "a letter changed the points to %s" % p.values()[0])
        # The settings typed are the ones OK reads: 9 points apart, 9 colours.
        graph_of(p, 9, 0)


def test_clamps():
    with webpage.page(before_load=COUNTERS) as p:
        # (field, typed, value once the focus moves on)
        for rect, index, typed, wanted in ((POINTS, 0, "99", 20), (POINTS, 0, "0", 1),
                                           (DISTANCE, 1, "150", 100), (DISTANCE, 1, "-5", 0),
                                           (POINTS, 0, "17", 17)):
            set_field(p, rect, typed)
            p.key("Tab")
            wait_for(lambda: p.values()[index] == wanted,
                     WAIT, "%s typed, then Tab: the field holds %s, not %d"
                     % (typed, p.values()[index], wanted))
        # At a bound the arrow stays there and beeps nothing away.
        set_field(p, POINTS, "20")
        p.click(field_part(POINTS, "up"))
        p.key("Up")
        press_ok(p, "click")
        check(p.values()[0] == 20, "the points stepped past 20 to %s" % p.values()[0])
        # A click on OK clamps a field still being typed in.
        set_field(p, POINTS, "50")
        press_ok(p, "click")
        wait_for(lambda: p.values()[0] == 20, WAIT, "OK left the points at %s" % p.values()[0])


def picture_description(p):
    return p.js("const e = document.querySelector('#mirror [role=img]');"
                "return e ? e.getAttribute('aria-description') || '' : ''")


def test_reading():
    """A paint that the window system asks for while a field is being typed
    in reads the field as typed, outside its range too, and changes nothing
    in the field: with 20 points, a typed distance of 150 joins every pair
    (no two grid points lie more than 140 apart), where 100 would leave far
    pairs apart; -1 in between joins none, so each 150 needs a new paint."""
    with webpage.page() as p:
        set_field(p, POINTS, "20")
        for width, typed, edges in ((801, "150", 190), (802, "-1", 0), (803, "150", 190)):
            set_field(p, DISTANCE, typed)
            # A new size of the browser's window has the window drawn anew
            # (Qt may paint once more a little later; any paint after the
            # typing reads what was typed).
            p.cdp("Emulation.setDeviceMetricsOverride", width=width, height=600,
                  deviceScaleFactor=1, mobile=False)
            wanted = "20 точек, %d " % edges
            try:
                wait_for(lambda: picture_description(p).startswith(wanted), WAIT, "")
            except webpage.TestFailure:
                raise webpage.TestFailure(
                    "with the distance typed as %s, the paints after the browser's window grew "
                    "drew: %s" % (typed, picture_description(p))) from None
            check(p.texts()[1] == typed and p.focused() == DISTANCE_NAME,
                  "the paint changed the distance field to %r (the focus on %s)"
                  % (p.texts()[1], p.focused()))


def test_held_arrow():
    """A held arrow steps at once, again after 400 ms and then every 100 ms,
    as the desktop's spin edit does; timers come late on a busy machine,
    never much early, so the bounds below are tight only from below."""
    with webpage.page() as p:
        set_field(p, POINTS, "1")
        left, top, _, _ = p.form_origin()
        x, y = centre(field_part(POINTS, "up"))

        def mouse(kind):
            p.cdp("Input.dispatchMouseEvent", type=kind, x=left + x, y=top + y,
                  button="left", clickCount=1)

        steps = value_steps(p, 0, lambda: mouse("mousePressed"), lambda: mouse("mouseReleased"), 8)
        check_repeat(steps, "the press")
        check(p.values()[0] >= 9, "eight steps from 1 left the points at %s" % p.values()[0])


def test_paste():
    """The browser's clipboard reaches the field; pasted text is taken whole,
    as on the desktop, and read by the rules when the focus moves on."""
    with webpage.page(before_load=COUNTERS) as p:
        p.cdp("Browser.grantPermissions", origin=p.url.rstrip("/"),
              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        for text, value in (("13", 13), ("abc", None), ("7", 7), ("99", 20)):
            p.js("return navigator.clipboard.writeText(arguments[0])", text)
            click_field(p, POINTS)
            p.key("a", p.CTRL)
            p.key("v", p.CTRL)
            wait_for(lambda: p.texts()[0] == text, WAIT,
                     "pasting %r left the points field reading %r" % (text, p.texts()[0]))
            if value is not None:
                p.key("Tab")
                wait_for(lambda: p.values()[0] == value, WAIT,
                         "pasted %r, then Tab: the points are %s" % (text, p.values()[0]))


# A field's text pasted, then keys pressed in it, each with the character or
# word that the page must say in its caret's live region after it, as a reader
# on the desktop hears it: the character at the caret after an arrow, Home or
# End (nothing at the end), the word after Ctrl with an arrow; nothing for a
# key that does not move the caret, nor for typing, deleting, a selection,
# a step of the value or the click that brought the focus.
CTRL, SHIFT = webpage.Page.CTRL, webpage.Page.SHIFT
CARET_CASES = [
    ("12 34 in the points", POINTS, "12 34", [
        ("Home", 0, "1"), ("Left", 0, None), ("Right", 0, "2"), ("Right", 0, "пробел"),
        ("Right", CTRL, "34"), ("Right", CTRL, "34"), ("Right", 0, None), ("Left", CTRL, "34"),
        ("Left", CTRL, "12"), ("Left", CTRL, None), ("End", 0, None), ("Left", 0, "4"),
        ("Home", 0, "1"), ("7", 0, None), ("Backspace", 0, None), ("Right", SHIFT, None),
        ("Home", SHIFT, None), ("End", 0, None), ("Left", 0, "4"), ("Delete", 0, None),
        ("Left", 0, "3"), ("Home", 0, "1")]),
    ("-50 in the distance", DISTANCE, "-50", [
        ("Home", 0, "-"), ("Right", CTRL, "-50"), ("Left", CTRL, "-50"), ("Up", 0, None),
        ("Left", 0, "0"), ("Right", 0, None), ("Left", 0, "0")]),
    ("7 in the points", POINTS, "7", [
        ("Home", 0, "7"), ("Right", CTRL, "7"), ("Home", 0, "7"), ("End", 0, None),
        ("Left", 0, "7")]),
]

# Each text the caret's live region shows, as the page shows it (none in a
# page without the region).
CARET_LOG = """
window.__ccCaretWords = [];
const region = document.getElementById('caret-words');
if (region) {
  new MutationObserver(() => {
    if (region.textContent) {
      window.__ccCaretWords.push(region.textContent);
    }
  }).observe(region, {childList: true, characterData: true, subtree: true});
}
"""


def caret_words(p):
    return p.js("return [window.__ccCaretWords, "
                "Number(document.documentElement.dataset.caretWords || 0)]")


def test_caret_words():
    """The character or word at a field's caret, said after each caret key,
    in the page's live region of the caret, and nothing else."""
    with webpage.page() as p:
        p.js(CARET_LOG)
        p.cdp("Browser.grantPermissions", origin=p.url.rstrip("/"),
              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        for what, field, text, steps in CARET_CASES:
            p.js("return navigator.clipboard.writeText(arguments[0])", text)
            shown, told = caret_words(p)
            click_field(p, field)
            p.key("a", p.CTRL)
            p.key("v", p.CTRL)
            index = 0 if field == POINTS else 1
            wait_for(lambda: p.texts()[index] == text, WAIT,
                     "%s: the field reads %r" % (what, p.texts()[index]))
            wanted = []
            for key, modifiers, piece in steps:
                p.key(key, modifiers)
                if piece is None:
                    continue  # a piece told here would show before the next one
                wanted.append(piece)
                wait_for(lambda: len(caret_words(p)[0]) >= len(shown) + len(wanted), WAIT,
                         "%s: after %s (modifiers %d) the page said %r, not %r"
                         % (what, key, modifiers, caret_words(p)[0][len(shown):], wanted))
            now_shown, now_told = caret_words(p)
            check(now_shown[len(shown):] == wanted, "%s: the page said %r, not %r"
                  % (what, now_shown[len(shown):], wanted))
            # Of pieces told within one frame a reader hears the last: the
            # page's count has every one it was told.
            check(now_told - told == len(wanted), "%s: the page was told %d pieces, not %d"
                  % (what, now_told - told, len(wanted)))
            p.key("Tab")


# Resolves once two more frames have been drawn: whatever the page's Qt
# asked a frame for by then has been done.
TWO_FRAMES = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => requestAnimationFrame(() => done(true)));
"""

# Keeps every description the picture takes, in order.
WATCH_PICTURE = """
window.__ccPictures = [];
const picture = document.querySelector('#mirror [role=img]');
new MutationObserver(() => window.__ccPictures.push(picture.getAttribute('aria-description')))
  .observe(picture, {attributes: true, attributeFilter: ['aria-description']});
"""


def test_click_paints():
    """A click draws as many new graphs as on the desktop: none in the
    drawing of the active window, where nothing was uncovered, and one on
    OK, the one said."""
    with webpage.page() as p:
        before = p.paint_box().rgb
        p.click(PAINT_BOX)
        # A key after the click is handled after it, and the frames after
        # that hold whatever the click asked Qt to draw.
        p.key("Tab")
        wait_for(lambda: p.focused() == POINTS_NAME, WAIT,
                 "Tab after the click left the focus on %s" % p.focused())
        p.driver.execute_async_script(TWO_FRAMES)
        check(p.paint_box().rgb == before, "a click into the drawing drew a new graph")
        p.js(WATCH_PICTURE)
        shown = p.js("return document.querySelector('#mirror [role=img]')"
                     ".getAttribute('aria-description')")
        press_ok(p, "click")
        p.driver.execute_async_script(TWO_FRAMES)
        pictures = p.js("return window.__ccPictures")
        said = p.js("return document.getElementById('announcement').textContent")
        # A new graph in the words of the one before changes no description.
        check(pictures == [said] or (not pictures and said == shown),
              "a click on OK drew the graphs %s and said %r" % (webpage.dump(pictures), said))


def test_cancel():
    with webpage.page(before_load=COUNTERS) as p:
        p.click(CANCEL)
        wait_for(lambda: p.state() == "ended", WAIT, "CANCEL did not end the program")
        check(p.js("return document.getElementById('screen').hidden"), "the form is still shown")
        check("завершена" in p.js("return document.getElementById('message').textContent"),
              "the page does not say the program ended")
        check(p.js("return document.activeElement.id") == "restart",
              "the button to start again has not the focus")
        # Nothing of the program runs on: no timer or frame is asked for
        # over a second, and no script runs.
        before = p.js("return window.__cc.timers")
        p.cdp("Performance.enable")
        script_before = metric(p, "ScriptDuration")
        p.driver.execute_async_script(
            "window.__cc_setTimeout(arguments[arguments.length - 1], 1000)")
        after = p.js("return window.__cc.timers")
        check(after == before, "after CANCEL the page asked for %d timers or frames"
              % (after - before))
        busy = metric(p, "ScriptDuration") - script_before
        check(busy < 0.05, "after CANCEL scripts ran for %.3f s in a second" % busy)
        # Start again: a new program, ready for the keyboard.
        p.js("document.getElementById('restart').click()")
        p.wait_running()
        press_ok(p)
        errors = p.console_errors()
        check(not errors, "the console shows errors: %s" % webpage.dump(errors[:5]))


def metric(p, name):
    metrics = p.cdp("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == name)


def ax_nodes(p):
    p.cdp("Accessibility.enable")
    return [n for n in p.cdp("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]


def ax_value(node, key):
    value = node.get(key)
    return value.get("value") if value else None


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"].get("value")
    return None


def live_texts(p, nodes=None):
    """The words in the page's live regions, as a reader finds them."""
    nodes = ax_nodes(p) if nodes is None else nodes
    by_id = {n["nodeId"]: n for n in nodes}
    return {ax_value(by_id[c], "name") for n in nodes
            if ax_property(n, "live") in ("polite", "assertive")
            for c in n.get("childIds", []) if c in by_id and ax_value(by_id[c], "name")}


def walked(p):
    """The page's accessible objects as a reader walking the tree meets
    them: each before its children, the children in their order."""
    p.cdp("Accessibility.enable")
    nodes = p.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    order = []
    stack = [n for n in nodes if not n.get("parentId") or n["parentId"] not in by_id][::-1]
    while stack:
        node = stack.pop()
        if not node.get("ignored"):
            order.append(node)
        stack += [by_id[c] for c in reversed(node.get("childIds", [])) if c in by_id]
    return order


# The window as a reader walks it: from the top, and each line from the
# left, as the desktop's tree reads (a label, then the field it names).
READING_ORDER = [("image", PICTURE_NAME), ("label", POINTS_NAME), ("spinbutton", POINTS_NAME),
                 ("label", DISTANCE_NAME), ("spinbutton", DISTANCE_NAME), ("button", "OK"),
                 ("button", "CANCEL")]


# The labels the page hides from a reader because each names its field,
# which a reader hears them as (once), each standing before its field.
LABELS_BEFORE_FIELDS = """
return Array.from(document.querySelectorAll('#mirror [role=spinbutton]')).map((field) => {
  const label = document.getElementById(field.getAttribute('aria-labelledby'));
  const before = label && (label.compareDocumentPosition(field) & Node.DOCUMENT_POSITION_FOLLOWING);
  return before && label.getAttribute('aria-hidden') === 'true' ? label.textContent : null;
});
"""


def reading_order(p):
    """The window's objects of READING_ORDER in the order the page's tree
    gives them; a label's element and its text count once."""
    order = []
    for node in walked(p):
        role, name = ax_value(node, "role"), ax_value(node, "name")
        kind = ("image" if role in ("image", "img") else
                role if role in ("spinbutton", "button") else "label")
        if (kind, name) in READING_ORDER and (not order or order[-1] != (kind, name)):
            order.append((kind, name))
    return order


def described_tree(p):
    """The browser's tree once it has the picture's description: the
    browser builds it a moment after the page's elements change."""
    def described():
        nodes = ax_nodes(p)
        return nodes if any(ax_value(n, "name") == PICTURE_NAME and ax_value(n, "description")
                            for n in nodes) else None
    return wait_for(described, WAIT, "the browser's tree never gave the picture a description")


def test_accessibility():
    with webpage.page() as p:
        nodes = described_tree(p)
        by_role = {}
        for n in nodes:
            by_role.setdefault(ax_value(n, "role"), []).append(n)
        headings = [ax_value(n, "name") for n in by_role.get("heading", [])]
        check(CAPTION.strip() in headings, "no heading names the caption: %s" % headings)
        spins = {ax_value(n, "name"): n for n in by_role.get("spinbutton", [])}
        check(set(spins) == {POINTS_NAME, DISTANCE_NAME}, "the spin buttons are %s" % list(spins))
        for name, value, low, high in ((POINTS_NAME, 5, 1, 20), (DISTANCE_NAME, 50, 0, 100)):
            n = spins[name]
            got = (ax_property(n, "valuemin"), ax_property(n, "valuemax"), ax_value(n, "value"))
            check(got[0] == low and got[1] == high and str(got[2]) == str(value),
                  "%s: range %s to %s, value %s; not %d to %d, %d" % (name, *got, low, high, value))
        # Each label is read once, as its field's name, and no empty region
        # is read as a status bar.
        texts = [ax_value(n, "name") for n in by_role.get("StaticText", [])]
        for name in (POINTS_NAME, DISTANCE_NAME):
            check(name not in texts, "the label %r is read beside its field too" % name)
        check(not by_role.get("status"), "a reader finds an empty status region")
        buttons = [ax_value(n, "name") for n in by_role.get("button", [])]
        check({"OK", "CANCEL"} <= set(buttons), "the buttons are %s" % buttons)
        pictures = [n for n in by_role.get("image", []) + by_role.get("img", [])
                    if ax_value(n, "name") == PICTURE_NAME]
        check(pictures, "no picture named %s" % PICTURE_NAME)
        description = ax_value(pictures[0], "description")
        check(description and "точ" in description, "the picture's description is %r"
              % description)
        # The window is for a reader an application named by the caption,
        # holding every control and the canvas, which has the keyboard and
        # whose active descendant is the control in focus, OK at start.
        windows = by_role.get("application", [])
        check(len(windows) == 1 and ax_value(windows[0], "name") == CAPTION.strip(),
              "the window is not an application named by the caption: %s"
              % [ax_value(n, "name") for n in windows])
        ok = next(n for n in by_role["button"] if ax_value(n, "name") == "OK")
        every = {n["nodeId"]: n for n in p.cdp("Accessibility.getFullAXTree")["nodes"]}

        def in_window(node):
            while node.get("parentId") in every:
                node = every[node["parentId"]]
                if node["nodeId"] == windows[0]["nodeId"]:
                    return True
            return False

        controls = [n for n in nodes if ax_value(n, "role") in ("button", "spinbutton", "image")
                    and ax_value(n, "name") in ("OK", "CANCEL", POINTS_NAME, DISTANCE_NAME,
                                                "Граф")]
        check(len(controls) == 5 and all(in_window(n) for n in controls),
              "the window's controls outside its application: %s"
              % [ax_value(n, "name") for n in controls if not in_window(n)])
        keyboard = p.js("return document.activeElement.tagName")
        check(keyboard == "CANVAS", "the keyboard is on %s, not on the canvas" % keyboard)
        holders = [n for n in nodes if ax_property(n, "activedescendant") is not None
                   or any(prop["name"] == "activedescendant" for prop in n.get("properties", []))]
        check(len(holders) == 1 and ax_property(holders[0], "focused") and in_window(holders[0]),
              "the focused canvas in the window is not the one with an active descendant")
        active = [r["backendDOMNodeId"] for prop in holders[0].get("properties", [])
                  if prop["name"] == "activedescendant"
                  for r in prop["value"].get("relatedNodes", [])]
        check(active == [ok["backendDOMNodeId"]], "the window's active descendant is not OK")
        # A label read as its field's name is read there, and must stand
        # before its field all the same.
        named = [name for name in p.js(LABELS_BEFORE_FIELDS) if name]
        wanted = [item for item in READING_ORDER if item[0] != "label" or item[1] not in named]
        order = reading_order(p)
        check(order == wanted, "the page's tree reads %s, not %s"
              % (webpage.dump(order), webpage.dump(wanted)))
        # After OK the new graph is announced in a live region, in the words
        # of the picture's new description.
        press_ok(p)

        def live_and_picture():
            nodes = ax_nodes(p)
            picture = next(n for n in nodes if ax_value(n, "name") == PICTURE_NAME)
            return live_texts(p, nodes), ax_value(picture, "description")

        # The browser's tree follows the page's elements a moment later.
        def announced():
            texts, description = live_and_picture()
            return description in texts

        wait_for(announced, WAIT, "the live region never said the new graph's description")
        # And the reader follows the fields: Up in the points field.
        p.key("Tab")
        p.key("Up")
        wait_for(lambda: any(ax_value(n, "name") == POINTS_NAME
                             and str(ax_value(n, "value")) == "6" for n in ax_nodes(p)),
                 WAIT, "the points spin button did not read 6 after Up")
        # Two OKs within one frame (one task of the page's): the region says
        # the second graph, not the first; that is the picture's description
        # as the two OKs leave it (a paint the browser asks for later may
        # draw another, untold). At 20 points 20 apart no two graphs read
        # alike.
        set_field(p, POINTS, "20")
        set_field(p, DISTANCE, "20")
        for name in ("CANCEL", "OK"):
            p.key("Tab")
            wait_for(lambda: p.focused() == name, WAIT,
                     "Tab did not bring the focus to %s (it is on %s)" % (name, p.focused()))
        before = p.announcements()
        p.js(WATCH_PICTURE + OK_BURST, 2)
        p.wait_announcement(before, "two OKs within one frame drew no new graph")
        wait_for(lambda: p.js("return window.__ccPictures.length"), WAIT,
                 "two OKs within one frame left the picture's description as it was")
        second = p.js("return window.__ccPictures[0]")
        try:
            wait_for(lambda: second in live_texts(p), WAIT, "")
        except webpage.TestFailure:
            raise webpage.TestFailure(
                "after two OKs within one frame the live region says %s, not the second graph %r"
                % (webpage.dump(sorted(live_texts(p))), second)) from None
        # One point draws alike every time; a reader hears only a change of
        # the region, so its words must change between two OKs.
        set_field(p, POINTS, "1")
        p.key("Tab")
        wait_for(lambda: p.values()[0] == 1, WAIT, "the points field did not take 1")
        p.js("""
            const region = document.getElementById('announcement');
            window.__ccRegion = [];
            new MutationObserver(() => window.__ccRegion.push(region.textContent))
              .observe(region, {childList: true, characterData: true, subtree: true});""")
        press_ok(p, "click")
        press_ok(p, "click")
        texts = p.js("return window.__ccRegion")
        told = [t for i, t in enumerate(texts) if i == 0 or t != texts[i - 1]]
        check(len(told) >= 3 and told[-1] and told[-1] == told[-3] != told[-2],
              "two OKs at one point left the live region reading %s" % webpage.dump(texts))


def cached_urls(p):
    """The addresses of every response in the page's caches."""
    return p.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys()"
        ".then(k => Promise.all(k.map(n => caches.open(n).then(c => c.keys()))))"
        ".then(l => done(l.flat().map(r => r.url)));")


def test_offline():
    with webpage.server() as url:
        p = webpage.Page(url)
        try:
            p.open()
            p.wait_running()
            p.wait_worker()
            # The worker keeps every file the build put in the page, and the
            # page's address itself: no more, no less.
            wanted = {url} | {url + name for name in os.listdir(webpage.PAGE)
                              if name != "sw.js" and not name.endswith(".zip")}
            try:
                wait_for(lambda: set(cached_urls(p)) == wanted, WAIT, "")
            except webpage.TestFailure:
                kept = set(cached_urls(p))
                raise webpage.TestFailure("the service worker leaves out %s and keeps %s besides"
                                          % (sorted(wanted - kept), sorted(kept - wanted))) \
                    from None
            manifest = p.js("return fetch('manifest.webmanifest').then(r => r.json())")
            check(manifest["name"] == CAPTION.strip() and manifest["icons"],
                  "the manifest names %r with icons %s" % (manifest["name"], manifest["icons"]))
            p.cdp("Network.enable")
            # Only the worker may answer offline, not the browser's own cache.
            p.cdp("Network.clearBrowserCache")
            p.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
            online_errors = len(p.console_errors())
        except Exception:
            p.close()
            raise
    # The server is gone too.
    try:
        p.open()
        p.wait_running()
        errors = p.console_errors()[online_errors:]
        check(not errors, "offline, the page logs: %s" % webpage.dump(errors[:5]))
        press_ok(p)
        set_field(p, POINTS, "3")
        p.key("Tab")
        wait_for(lambda: p.values()[0] == 3, WAIT, "offline, the points field did not take 3")
    finally:
        p.close()


# Writes a built page's service worker, as scripts/build-web.sh does.
SERVICE_WORKER = os.path.join(os.path.dirname(__file__), "..", "..", "scripts",
                              "web-service-worker.sh")


def page_text(p, name):
    """A file of the page's as the page fetches it now, through its worker."""
    return p.js("return fetch(arguments[0]).then(r => r.text())", name)


def test_update():
    """The page built twice, one file changed in between: the second has a
    service worker and a cache of another name, and a visitor of the first
    who returns once the second is served gets its files, though the
    browser's HTTP cache still holds the first version's as fresh."""
    with tempfile.TemporaryDirectory(prefix="cc-web-update-") as folder:
        first, second, served = (os.path.join(folder, n) for n in ("first", "second", "served"))
        for built in (first, second):
            shutil.copytree(webpage.PAGE, built, ignore=shutil.ignore_patterns("sw.js", "*.zip"))
        with open(os.path.join(second, "page.css"), "a", encoding="utf-8") as css:
            css.write("/* the next version */\n")
        workers = []
        for built in (first, second):
            subprocess.run([SERVICE_WORKER, built], check=True)
            with open(os.path.join(built, "sw.js"), "rb") as worker:
                workers.append(worker.read())
        check(workers[0] != workers[1], "a page with page.css changed has the same sw.js")
        with open(os.path.join(second, "page.css"), encoding="utf-8") as css:
            changed = css.read()
        shutil.copytree(first, served)
        # Files a day old, which the browser's HTTP cache keeps as fresh for
        # hours after the first visit (a tenth of their age, as HTTP's
        # heuristic has it).
        a_day_ago = time.time() - 24 * 3600
        for name in os.listdir(served):
            os.utime(os.path.join(served, name), (a_day_ago, a_day_ago))
        with webpage.server(served) as url:
            p = webpage.Page(url)
            try:
                p.open()
                p.wait_running()
                p.wait_worker()
                kept = cache_names(p)
                # The next version on the server, while the visitor's HTTP
                # cache holds the first as fresh.
                shutil.copytree(second, served, dirs_exist_ok=True)
                p.open()
                p.wait_running()
                try:
                    wait_for(lambda: len(cache_names(p)) == 1 and cache_names(p) != kept
                             and page_text(p, "page.css") == changed, WAIT, "")
                except webpage.TestFailure:
                    raise webpage.TestFailure(
                        "back on the page once its next version is served, the page keeps the "
                        "caches %s (before: %s), and its page.css is %s" % (
                            cache_names(p), kept,
                            "the new one" if page_text(p, "page.css") == changed
                            else "the old one")) from None
            finally:
                p.close()


def cache_names(p):
    return p.driver.execute_async_script(
        "caches.keys().then(arguments[arguments.length - 1])")


# The X keysym names the storm sends, as the page's keys.
STORM_KEYS = {"Return": "Enter", "KP_Enter": "Enter", "space": "Space",
              "BackSpace": "Backspace", "plus": "+", "minus": "-", "period": ".",
              "comma": ",", "slash": "/", "Cyrillic_ka": "к"}


class PageStorm(Storm):
    """The desktop's storm, sent to the page through the DevTools protocol."""

    def __init__(self, rng, p):
        super().__init__(rng)
        self.p = p

    def send_click(self, x, y):
        self.p.click((x, y, 1, 1))

    def send_key(self, name):
        if name.startswith("ctrl+"):
            self.p.key(name[len("ctrl+"):], self.p.CTRL)
        else:
            self.p.key(STORM_KEYS.get(name, name))

    def put_on_clipboard(self, text):
        self.p.js("navigator.clipboard.writeText(arguments[0]).catch(() => {})", text)


def test_storm():
    """Keys, clicks and pastes at random, never on CANCEL whatever the seed
    (CC_STORM_SEED): afterwards the program still runs and reads its fields
    by the rules."""
    rng = random.Random(storm_seed())
    with webpage.page(before_load=COUNTERS) as p:
        p.cdp("Browser.grantPermissions", origin=p.url.rstrip("/"),
              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        storm = PageStorm(rng, p)
        for _ in range(800):
            kind = rng.random()
            if kind < 0.25:
                storm.random_click()
            elif kind < 0.3:
                storm.paste(rng.choice(["12", "999", "-3", "abc", "7" * 40, ""]))
            else:
                storm.random_key()
        print("sent %d keys, %d clicks and %d pastes" % (storm.keys, storm.clicks, storm.pastes))
        print_keys_sent(storm)
        # The page still answers and reads its settings by the rules.
        check(p.state() == "running", "the program stopped under the storm")
        graph_of(p, 6, 0)
        graph_of(p, 4, 100)
        points, distance = p.values()
        check((points, distance) == (4, 100),
              "the fields read %d and %d after the storm" % (points, distance))
        errors = p.console_errors()
        check(not errors, "the console shows errors: %s" % webpage.dump(errors[:5]))


def memory(p):
    p.cdp("HeapProfiler.enable")
    p.cdp("HeapProfiler.collectGarbage")
    heap = p.cdp("Runtime.getHeapUsage")["usedSize"]
    wasm = p.js("return window.__ccMemory ? window.__ccMemory.buffer.byteLength : 0")
    nodes = p.js("return document.getElementsByTagName('*').length")
    return heap, wasm, nodes


# Keeps in window.__ccPictures the picture's description each time it
# changes from here on, as the page's elements give it to a reader.
WATCH_PICTURE = """
window.__ccPictures = [];
const described = () => {
  const picture = document.querySelector('[role=img]');
  return picture ? picture.getAttribute('aria-description') || '' : '';
};
const seen = described();
new MutationObserver(() => {
  const now = described();
  const last = window.__ccPictures.length ? window.__ccPictures.at(-1) : seen;
  if (now && now !== last) window.__ccPictures.push(now);
}).observe(document.body, {attributes: true, childList: true, characterData: true, subtree: true});
"""

# n presses of Space on OK, made in the page itself: the program takes them
# as it takes the browser's own key events (both reach its handler on the
# canvas), without a round trip to the browser for each.
OK_BURST = """
const n = arguments[0];
const canvas = document.querySelector('#screen canvas');
const key = (type) => canvas.dispatchEvent(new KeyboardEvent(type,
    {key: ' ', code: 'Space', keyCode: 32, which: 32, bubbles: true, cancelable: true}));
for (let i = 0; i < n; ++i) { key('keydown'); key('keyup'); }
"""


def oks(p, n, burst=50):
    """n OKs from the keyboard, in bursts, each burst waited for until
    every one of its graphs is announced."""
    for done in range(0, n, burst):
        count = min(burst, n - done)
        before = p.announcements()
        p.js(OK_BURST, count)
        p.wait_announcement(before + count - 1, "%d OKs drew %d new graphs"
                            % (count, p.announcements() - before))


def test_soak():
    with webpage.page(before_load=COUNTERS) as p:
        check(memory(p)[1] > 0, "the program's memory is not found")
        oks(p, 200)
        warm = memory(p)
        oks(p, 1800)
        end = memory(p)
        print("after 200 OKs: JS heap %d bytes, wasm memory %d bytes, %d elements; "
              "after 2000: %d, %d, %d" % (*warm, *end))
        check(end[1] == warm[1], "the program's memory grew from %d to %d bytes over 1800 OKs"
              % (warm[1], end[1]))
        check(end[0] - warm[0] < 1 << 20, "the page's JS heap grew by %d bytes over 1800 OKs"
              % (end[0] - warm[0]))
        check(end[2] == warm[2], "the page grew from %d to %d elements" % (warm[2], end[2]))
        check(p.focused() == "OK", "after 2000 OKs the focus is on %s" % p.focused())


if __name__ == "__main__":
    webpage.run({name[5:]: f for name, f in globals().items() if name.startswith("test_")})
