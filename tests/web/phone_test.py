# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The web page on a phone: Chromium's phone emulation (a phone's screen
width in CSS pixels, device pixel ratio 3, touch, Chrome on Android's user
agent, or an iPhone's), driven by touch events and a phone keyboard's text
through the DevTools protocol, with the page's security policy on. One case
per run: phone_test.py CASE."""

import webpage
from webpage import (CANCEL, DISTANCE, FORM, OK, POINTS, WAIT, centre, check,
                     check_controls_shown, drawn, wait_for)
from webpage import COUNTERS, DISTANCE_NAME, POINTS_NAME, check_repeat, field_part, value_steps

HEIGHT = 740
RATIO = 3
# The least of the page beside the window on a phone, in the layout's CSS
# pixels.
MARGIN = 8
# Chrome on an Android phone and Safari on an iPhone: the user agent and
# navigator.platform, which Qt for WebAssembly reads to choose where its
# input for a phone keyboard goes (in the body, or in the canvas).
ANDROID = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/120.0.0.0 Mobile Safari/537.36", "Linux armv81")
IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1", "iPhone")


class Phone:
    """The page in a phone's emulation, width CSS pixels wide."""

    def __init__(self, page, width):
        self.page = page
        self.width = width

    def metrics(self):
        """The layout's width, the visual viewport's width and scale, and the
        form's rectangle, all in CSS pixels of the layout."""
        return self.page.js("""
            const r = document.getElementById('screen').getBoundingClientRect();
            return {layout: document.documentElement.scrollWidth, inner: innerWidth,
                    visible: visualViewport.width, scale: visualViewport.scale,
                    left: visualViewport.offsetLeft, form: [r.left, r.top, r.width, r.height]};
            """)

    def scale(self):
        return self.metrics()["scale"]

    def at(self, rect):
        """Where a finger on the middle of the form's rect touches the page:
        the DevTools protocol takes the page's own CSS pixels and scales
        them to the screen as the viewport does."""
        left, top, _, _ = self.metrics()["form"]
        x, y = centre(rect)
        return {"x": left + x, "y": top + y}

    def touch(self, kind, rect=None):
        points = [self.at(rect)] if rect else []
        self.page.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, rect):
        self.touch("touchStart", rect)
        self.touch("touchEnd")

    def input_element(self):
        """The element that has the browser's focus: its tag and keyboard."""
        return self.page.js("""
            const e = document.activeElement;
            return {tag: e.tagName, inputmode: e.getAttribute('inputmode'),
                    type: e.getAttribute('type')};""")


def phone(width, before_load=None, agent=ANDROID):
    """The page on a phone width CSS pixels wide, running."""
    def emulated(p):
        p.cdp("Emulation.setDeviceMetricsOverride", width=width, height=HEIGHT,
              deviceScaleFactor=RATIO, mobile=True)
        p.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        p.cdp("Emulation.setUserAgentOverride", userAgent=agent[0], platform=agent[1])
        if before_load:
            p.before_load(before_load)
        p.open()
        p.wait_running()
        return Phone(p, width)
    return emulated


def no_console_errors(p):
    errors = p.console_errors()
    check(not errors, "the console shows errors: %s" % webpage.dump(errors[:5]))


def check_fits(ph):
    """The window whole on the screen at its own size, nothing to scroll
    sideways, and its canvas at the screen's own pixels."""
    m = ph.metrics()
    left, top, width, height = m["form"]
    check((width, height) == FORM, "at %d CSS pixels the form is %gx%g, not %dx%d"
          % (ph.width, width, height, *FORM))
    # The layout as wide as what the screen shows of it: nothing beside it.
    check(m["layout"] <= m["inner"] and abs(m["visible"] - m["inner"]) < 0.5,
          "at %d CSS pixels the page is %d wide, and the screen shows %g of it"
          % (ph.width, m["layout"], m["visible"]))
    check(abs(m["inner"] * m["scale"] - ph.width) < 0.5,
          "at %d CSS pixels the page's %d pixels show %g pixels wide"
          % (ph.width, m["inner"], m["inner"] * m["scale"]))
    check(left >= 0 and left + width <= m["inner"] and top + height <= HEIGHT / m["scale"],
          "at %d CSS pixels the form at %s is not all on the screen" % (ph.width, m["form"]))
    # Never flush with the screen's edges: the page's margin at least on
    # either side (a screen narrower than the window and both margins
    # shows the window scaled down with them).
    right = m["inner"] - (left + width)
    check(min(left, right) >= MARGIN - 0.5,
          "at %d CSS pixels the form has %g and %g CSS pixels of the page beside it, "
          "not %d each" % (ph.width, left, right, MARGIN))
    pixels = RATIO * m["scale"]
    canvas = ph.page.js("const c = document.querySelector('#screen canvas');"
                        "return [c.width, c.height];")
    wanted = [round(v * pixels) for v in FORM]
    check(all(abs(c - w) <= 1 for c, w in zip(canvas, wanted)),
          "at %d CSS pixels the canvas is %s pixels, the screen shows it on %s"
          % (ph.width, canvas, wanted))
    return pixels


def screen_shot(ph):
    """The form as the phone's screen shows it, in the screen's pixels, once
    the frames the window has asked for are drawn (Qt paints at the next
    frame, and a tap's or a rescaled screen's paint may still be due)."""
    p = ph.page
    p.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "requestAnimationFrame(() => requestAnimationFrame(() => done()));")
    m = ph.metrics()
    left, top, width, height = m["form"]
    shot = p.cdp("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                 clip={"x": left, "y": top, "width": width, "height": height,
                       "scale": m["scale"]})
    return webpage.parse_png(webpage.base64.b64decode(shot["data"]))


def check_drawn(ph, pixels):
    """Each control's text in its place, and a graph in both panels, on the
    screen's pixels."""
    shot = screen_shot(ph)
    wanted = tuple(round(v * pixels) for v in FORM)
    check(abs(shot.width - wanted[0]) <= 1 and abs(shot.height - wanted[1]) <= 1,
          "the form's picture is %dx%d pixels, not %dx%d" % (shot.width, shot.height, *wanted))
    check_controls_shown(shot, pixels, "at %d CSS pixels (the page %s)"
                         % (ph.width, webpage.dump(ph.metrics())))
    box = shot.crop(webpage.scaled(webpage.PAINT_BOX, pixels))
    for panel in (webpage.LEFT_PANEL, webpage.RIGHT_PANEL):
        inked = sum(1 for _, _, c in box.pixels(webpage.scaled(panel, pixels)) if drawn(c))
        check(inked >= 5 * pixels * pixels, "at %d CSS pixels a panel shows no graph"
              % ph.width)


def tap_ok(ph):
    before = ph.page.announcements()
    ph.tap(OK)
    ph.page.wait_announcement(before, "a tap on OK drew no new graph at %d CSS pixels"
                              % ph.width)


def check_screen(width):
    with webpage.page(start=False) as p:
        ph = phone(width)(p)
        pixels = check_fits(ph)
        check_drawn(ph, pixels)
        # A tap lands where the finger is, scaled or not: on OK, and on
        # the arrows, 15 x 11 CSS pixels each.
        tap_ok(ph)
        for part in ("up", "down", "down"):
            tap_arrow(ph, POINTS, part)
        check_drawn(ph, pixels)
        check_fits(ph)
        no_console_errors(p)


def test_screen_360():
    check_screen(360)


def test_screen_340():
    # Wider than the window, narrower than it and its margins.
    check_screen(340)


def test_screen_320():
    check_screen(320)


def tap_field(ph, rect, name):
    """A tap at the end of the field's text: the window's focus there, and
    the browser's on an input with a keyboard of digits."""
    x, y, w, h = field_part(rect, "text")
    ph.tap((x + w - 12, y, 8, h))
    wait_for(lambda: ph.page.focused() == name, WAIT,
             "a tap did not bring the focus to %s (it is on %s)" % (name, ph.page.focused()))
    element = ph.input_element()
    check(element["tag"] == "INPUT" and element["inputmode"] == "numeric",
          "a tap in %s gives the keyboard to %s" % (name, webpage.dump(element)))


def tap_arrow(ph, rect, part):
    """A tap on the field's arrow: one step, or more if the machine held the
    finger down past the repeat's 400 ms; returns the steps."""
    p = ph.page
    index = 0 if rect == POINTS else 1
    before = p.values()[index]
    p.js("window.__ccTouch = [];"
         "for (const t of ['touchstart', 'touchend']) window.addEventListener(t,"
         "  () => window.__ccTouch.push(performance.now()), {capture: true, once: true});")
    ph.tap(field_part(rect, part))
    sign = 1 if part == "up" else -1
    wait_for(lambda: (p.values()[index] - before) * sign > 0, WAIT,
             "a tap on the %s arrow left %s at %d"
             % (part, "the points" if index == 0 else "the distance", before))
    start, end = p.js("return window.__ccTouch")
    steps = (p.values()[index] - before) * sign
    check(steps == 1 or end - start > 380, "a %.0f ms tap on the %s arrow stepped %d times"
          % (end - start, part, steps))


def press_backspace(p):
    """Backspace on a phone keyboard: a key press, the input being empty."""
    for kind in ("rawKeyDown", "keyUp"):
        p.cdp("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
              windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)


def press_key(p, c):
    """A key of a keyboard that sends key presses for its characters (an
    iPhone's does, and a hardware keyboard's)."""
    code = ord(c.upper())
    p.cdp("Input.dispatchKeyEvent", type="keyDown", key=c, text=c,
          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
    p.cdp("Input.dispatchKeyEvent", type="keyUp", key=c,
          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)


def compose(p, text):
    """A keyboard's composition: the text grows a character at a time, and
    then it is committed."""
    for n in range(1, len(text) + 1):
        p.cdp("Input.imeSetComposition", text=text[:n], selectionStart=n, selectionEnd=n)
    p.cdp("Input.insertText", text=text)


def check_touch(agent, ways):
    """Taps on OK, on the arrows and in a field do what clicks do; the
    field takes a phone keyboard's text in each of the ways given (key
    presses, text inserted or composed) by its own rules (a letter refused,
    the clamp on leaving), each character once, with the keyboard up all
    along; a tap on CANCEL ends the program."""
    with webpage.page(start=False) as p:
        ph = phone(360, COUNTERS, agent)(p)
        tap_ok(ph)
        for rect, part in ((POINTS, "up"), (POINTS, "down"), (DISTANCE, "down")):
            tap_arrow(ph, rect, part)
        # (field, typed as: key presses, text inserted or composed, what it
        # reads, its value once the focus has moved on by a tap on OK)
        for rect, index, name, how, text, reads, value in (
                (POINTS, 0, POINTS_NAME, "keys", "14", "14", 14),
                (POINTS, 0, POINTS_NAME, "keys", "99", "99", 20),
                (DISTANCE, 1, DISTANCE_NAME, "keys", "150", "150", 100),
                (POINTS, 0, POINTS_NAME, "insert", "12", "12", 12),
                (POINTS, 0, POINTS_NAME, "compose", "17", "17", 17),
                (POINTS, 0, POINTS_NAME, "insert", "99", "99", 20),
                (DISTANCE, 1, DISTANCE_NAME, "compose", "150", "150", 100),
                (DISTANCE, 1, DISTANCE_NAME, "insert", "3x", "3", 3),
                (DISTANCE, 1, DISTANCE_NAME, "keys", "6x5", "65", 65),
                (POINTS, 0, POINTS_NAME, "insert", "13\b6", "16", 16),
                (POINTS, 0, POINTS_NAME, "keys", "13\b8", "18", 18)):
            if how not in ways:
                continue
            tap_field(ph, rect, name)
            # The field emptied as a phone keyboard does it: a Backspace
            # for each character before the caret, and more.
            for _ in range(len(p.texts()[index]) + 2):
                press_backspace(p)
            if how == "compose":
                compose(p, text)
            else:
                for c in text:
                    if c == "\b":
                        press_backspace(p)
                    elif how == "keys":
                        press_key(p, c)
                    else:
                        p.cdp("Input.insertText", text=c)
            wait_for(lambda: p.texts()[index] == reads, WAIT, "%s %r into %s: it reads %r, not %r"
                     % (how, text, name, p.texts()[index], reads))
            element = ph.input_element()
            check(element["tag"] == "INPUT",
                  "after %s %r the keyboard is gone: the focus is on %s"
                  % (how, text, webpage.dump(element)))
            tap_ok(ph)
            wait_for(lambda: p.values()[index] == value, WAIT,
                     "%r typed, then OK: %s holds %s, not %d"
                     % (text, name, p.values()[index], value))
        check(p.js("return window.__cc.beeps") >= 1, "a letter in a field did not beep")
        no_console_errors(p)
        ph.tap(CANCEL)
        wait_for(lambda: p.state() == "ended", WAIT, "a tap on CANCEL did not end the program")


def test_touch():
    check_touch(ANDROID, ("keys", "insert", "compose"))


def test_touch_iphone():
    # Qt keeps its input in the canvas there, where the browser lays out
    # nothing to insert text into: the keys of an iPhone's keyboard come as
    # key presses, which reach the window through the canvas.
    check_touch(IPHONE, ("keys",))


def test_held_arrow_touch():
    """A finger held on an arrow steps at once, again after 400 ms and then
    every 100 ms, as the mouse does (timers come late on a busy machine,
    never much early: the bounds are tight only from below)."""
    with webpage.page(start=False) as p:
        ph = phone(360)(p)
        up = field_part(POINTS, "up")
        steps = value_steps(p, 0, lambda: ph.touch("touchStart", up),
                            lambda: ph.touch("touchEnd"), 8)
        check_repeat(steps, "the touch")
        # The finger lifted, the steps stop.
        held = p.values()[0]
        tap_ok(ph)
        check(p.values()[0] == held, "the points went on from %d to %d after the finger lifted"
              % (held, p.values()[0]))
        no_console_errors(p)


if __name__ == "__main__":
    webpage.run({name[5:]: f for name, f in globals().items() if name.startswith("test_")})
