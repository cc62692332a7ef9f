# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The web page served on 127.0.0.1 and driven in headless Chromium through
selenium: the server (python3 -m http.server on a free port), the browser,
the page's state, screenshots of the
form and what the window's layout is, as the desktop tests know it.

Every process started here ends when its context manager closes.
"""

import base64
import contextlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# What the desktop tests know of the window, its layout and how a test fails.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from xdesk import layout  # noqa: E402
from xdesk.failure import TestFailure, check, wait_for  # noqa: E402,F401
from xdesk.layout import (ARROW_WIDTH, BAND, CANCEL, DISC, DISTANCE,  # noqa: E402,F401
                          DISTANCE_LABEL, LEFT_PANEL, OK, PAINT_BOX, POINTS, POINTS_LABEL,
                          RIGHT_PANEL, WHITE, centre, component_colour, drawn, inside,
                          on_chart)
from xdesk.words import PICTURE_NAME  # noqa: E402,F401

PAGE = os.environ.get("CC_WEB_PAGE", os.path.join(os.path.dirname(__file__), "..", "..",
                                                  "build", "web"))
# The caption as the page's heading and tab title show it, without the
# window's leading spaces.
CAPTION = layout.CAPTION.strip()
FORM = layout.WINDOW_SIZE  # CSS pixels at 100 %
# Seconds to wait for what the page does at once.
WAIT = 30

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def scaled(rect, scale):
    return tuple(int(round(v * scale)) for v in rect)


# -- pictures -----------------------------------------------------------------

class Image:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # bytes, 3 per pixel

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def pixels(self, rect):
        x0, y0, w, h = rect
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                yield x, y, self.pixel(x, y)

    def crop(self, rect):
        x0, y0, w, h = rect
        rows = [self.rgb[3 * ((y0 + y) * self.width + x0):3 * ((y0 + y) * self.width + x0 + w)]
                for y in range(h)]
        return Image(w, h, b"".join(rows))


def parse_png(blob):
    """Decodes the 8-bit RGB or RGBA, non-interlaced PNG that Chromium writes."""
    check(blob[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    at = 8
    idat = []
    width = height = channels = 0
    while at < len(blob):
        length, kind = struct.unpack(">I4s", blob[at:at + 8])
        data = blob[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data)
            check(depth == 8 and colour in (2, 6) and interlace == 0,
                  "PNG of depth %d, colour type %d" % (depth, colour))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(data)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                corner = previous[i - channels] if i >= channels else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        previous = line
        if channels == 3:
            out += line
        else:
            for i in range(0, stride, 4):
                out += line[i:i + 3]
    return Image(width, height, bytes(out))


# -- Firefox on an X desktop ---------------------------------------------------

FIREFOX = "/usr/bin/firefox-esr"
# The page in Firefox's kiosk window: a 16-pixel margin, then the caption
# bar, then the form.
KIOSK_MARGIN = 16
KIOSK_CAPTION_BAR = 22
# No first-run pages, no updates, no reports: the page alone.
FIREFOX_PREFERENCES = """
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
"""


def start_firefox(desk, url, preferences="", env=None):
    """Firefox ESR in kiosk mode on desk (an xdesk Desktop), on a profile of
    its own with the preferences above and those given."""
    check(os.path.isfile(FIREFOX), "firefox-esr is missing: install the Debian package "
          "firefox-esr")
    profile = os.path.join(desk.dir, "firefox")
    os.mkdir(profile)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(FIREFOX_PREFERENCES + preferences)
    return desk.spawn("firefox", [FIREFOX, "--no-remote", "--new-instance",
                                  "--kiosk", "--profile", profile, url], env=env)


# -- the server ---------------------------------------------------------------

# python3 -m http.server, with the type it sends .wasm files as of our choosing.
SERVER_WITH_WASM_TYPE = """
import functools, http.server, sys
handler = http.server.SimpleHTTPRequestHandler
handler.extensions_map = {**handler.extensions_map, ".wasm": sys.argv[1]}
http.server.test(HandlerClass=functools.partial(handler, directory=sys.argv[2]),
                 port=0, bind="127.0.0.1")
"""


@contextlib.contextmanager
def server(directory=PAGE, wasm_type=None):
    """python3 -m http.server on 127.0.0.1 and a port the system chose; yields
    the page's address. With wasm_type, .wasm files go out as that type."""
    check(os.path.isfile(os.path.join(directory, "index.html")),
          "%s has no index.html: build the page first (scripts/build-web.sh)" % directory)
    if wasm_type:
        command = [sys.executable, "-u", "-c", SERVER_WITH_WASM_TYPE, wasm_type, directory]
    else:
        command = [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                   "--directory", directory]
    process = subprocess.Popen(
        command,
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = process.stdout.readline()
        match = re.search(r"port (\d+)", line)
        check(match, "http.server said %r" % line)
        yield "http://127.0.0.1:%s/" % match.group(1)
    finally:
        process.terminate()
        process.wait(10)


# -- the browser --------------------------------------------------------------

class Page:
    """Headless Chromium on the page: its driver, the DevTools protocol, and
    what the page shows."""

    def __init__(self, url, scale=1, extra_arguments=()):
        self.url = url
        self.scale = scale
        self.profile = tempfile.mkdtemp(prefix="cc-web-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader",
                         "--use-angle=swiftshader", "--no-first-run", "--mute-audio",
                         "--disable-background-networking", "--window-size=800,600",
                         "--force-device-scale-factor=%g" % scale,
                         "--autoplay-policy=no-user-gesture-required",
                         "--user-data-dir=" + self.profile, *extra_arguments):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.console = []

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **arguments):
        return self.driver.execute_cdp_cmd(command, arguments)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def before_load(self, script):
        """Runs script in every document before the page's own scripts."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)

    def open(self, path=""):
        self.driver.get(self.url + path)

    def state(self):
        return self.js("return document.documentElement.dataset.state || ''")

    def wait_running(self, timeout=60):
        wait_for(lambda: self.state() in ("running", "failed", "ended"), timeout,
                 "the page did not start the program")
        check(self.state() == "running", "the page says: %s"
              % self.js("return document.getElementById('message').textContent"))
        # The first graph is painted once the mirror knows the picture.
        wait_for(lambda: self.mirror_nodes("img"), timeout, "the window never showed its picture")

    def wait_worker(self, where=""):
        """Waits until the page's service worker controls the page; `where`
        ends the failure's words."""
        wait_for(lambda: self.js("return Boolean(navigator.serviceWorker.controller)"), WAIT,
                 "no service worker took the page" + where)

    def logs(self):
        """Console entries since the last call, kept in self.console too."""
        entries = self.driver.get_log("browser")
        self.console += entries
        return entries

    # What a screen reader would find in the mirror, as the page keeps it.
    def mirror(self):
        return self.js("""
            const nodes = [];
            for (const e of document.querySelectorAll('#mirror *')) {
              const role = e.getAttribute('role') || e.tagName.toLowerCase();
              const by = e.getAttribute('aria-labelledby');
              const label = by && document.getElementById(by);
              nodes.push({role, name: e.getAttribute('aria-label')
                                      || (label ? label.textContent : e.textContent),
                          value: e.getAttribute('aria-valuenow'),
                          text: e.getAttribute('aria-valuetext'),
                          focused: e.dataset.focused === 'true'});
            }
            return nodes;""")

    def mirror_nodes(self, role):
        return [n for n in self.mirror() if n["role"] == role]

    def values(self):
        """The two fields' values, points and distance, as the mirror reads them."""
        fields = self.mirror_nodes("spinbutton")
        check(len(fields) == 2, "the mirror shows %d spin buttons" % len(fields))
        return tuple(int(f["value"]) for f in fields)

    def texts(self):
        """The two fields' texts, as the mirror reads them."""
        return tuple(f["text"] for f in self.mirror_nodes("spinbutton"))

    def focused(self):
        names = [n["name"] for n in self.mirror() if n["focused"]
                 and n["role"] in ("button", "spinbutton")]
        return names[0] if names else None

    def announcements(self):
        return int(self.js("return Number(document.documentElement.dataset.announcements || 0)"))

    # Waits in the page for the count of announcements to pass a number: the
    # page answers the moment it does, where polling from here would sleep.
    WAIT_ANNOUNCEMENT = """
    const [after, timeout, done] = arguments;
    const root = document.documentElement;
    const passed = () => Number(root.dataset.announcements || 0) > after;
    if (passed()) { done(true); return; }
    // The page's own timer functions, whatever a test counts.
    const later = window.__cc_setTimeout || window.setTimeout;
    let deadline = null;
    const observer = new MutationObserver(() => {
      if (passed()) { observer.disconnect(); clearTimeout(deadline); done(true); }
    });
    observer.observe(root, {attributes: true, attributeFilter: ['data-announcements']});
    deadline = later(() => { observer.disconnect(); done(passed()); }, timeout);
    """

    def wait_announcement(self, after, message, timeout=30.0):
        """Waits until the page has made more than `after` announcements;
        fails with message once the deadline passes."""
        self.driver.set_script_timeout(timeout + 30)
        if not self.driver.execute_async_script(self.WAIT_ANNOUNCEMENT, after, timeout * 1000):
            raise TestFailure("%s (waited %g s)" % (message, timeout))

    def form_origin(self):
        """The form's top-left corner in CSS pixels of the viewport."""
        box = self.js("const r = document.getElementById('screen').getBoundingClientRect();"
                      "return [r.left, r.top, r.width, r.height];")
        return box

    def screenshot(self):
        """The form as the screen shows it, in device pixels."""
        left, top, width, height = self.form_origin()
        shot = self.cdp("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                        clip={"x": left, "y": top, "width": width, "height": height,
                              "scale": 1})
        return parse_png(base64.b64decode(shot["data"]))

    def paint_box(self):
        return self.screenshot().crop(scaled(PAINT_BOX, self.scale))

    # Input, through the DevTools protocol as a user's mouse and keys.
    def click(self, rect):
        left, top, _, _ = self.form_origin()
        x, y = centre(rect)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=left + x, y=top + y,
                     button="left", clickCount=1)

    KEYS = {
        "Tab": ("Tab", "Tab", 9, ""), "Enter": ("Enter", "Enter", 13, "\r"),
        "Space": (" ", "Space", 32, " "), "Up": ("ArrowUp", "ArrowUp", 38, ""),
        "Down": ("ArrowDown", "ArrowDown", 40, ""), "Backspace": ("Backspace", "Backspace", 8, ""),
        "Left": ("ArrowLeft", "ArrowLeft", 37, ""), "Right": ("ArrowRight", "ArrowRight", 39, ""),
        "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
        "Delete": ("Delete", "Delete", 46, ""), "Escape": ("Escape", "Escape", 27, ""),
    }

    def key(self, name, modifiers=0):
        """A key pressed and released: a name of KEYS, or one character."""
        if name in self.KEYS:
            key, code, keycode, text = self.KEYS[name]
        elif len(name) == 1:
            key, text = name, name
            code = ("Key" + name.upper() if name.isalpha()
                    else "Digit" + name if name.isdigit() else "")
            keycode = ord(name.upper())
        else:
            raise ValueError(name)
        if modifiers:
            text = ""
        common = {"key": key, "code": code, "windowsVirtualKeyCode": keycode,
                  "nativeVirtualKeyCode": keycode, "modifiers": modifiers}
        self.cdp("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                 text=text, **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)

    def type(self, text):
        for c in text:
            self.key(c)

    CTRL = 2
    SHIFT = 8

    def console_errors(self):
        self.logs()
        return [e for e in self.console if e.get("level") == "SEVERE"]


@contextlib.contextmanager
def page(scale=1, path="", extra_arguments=(), before_load=None, start=True, wasm_type=None):
    with server(wasm_type=wasm_type) as url:
        p = Page(url, scale, extra_arguments)
        try:
            if before_load:
                p.before_load(before_load)
            if start:
                p.open(path)
                p.wait_running()
            yield p
        finally:
            p.close()


def run(cases):
    """Runs the case named on the command line."""
    name = sys.argv[1] if len(sys.argv) > 1 else ""
    if name not in cases:
        print("usage: %s {%s}" % (sys.argv[0], "|".join(cases)), file=sys.stderr)
        sys.exit(2)
    try:
        cases[name]()
    except TestFailure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
    print("ok: %s" % name)


def dump(value):
    return json.dumps(value, ensure_ascii=False)


# The fields as a screen reader names them.
POINTS_NAME = "Введите количество точек"
DISTANCE_NAME = "Введите расстояние"

# Counts what the page asks the browser to run later, and every beep.
COUNTERS = """
window.__cc = {timers: 0, beeps: 0};
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name].bind(window);
  window['__cc_' + name] = original;
  window[name] = (...args) => { window.__cc.timers++; return original(...args); };
}
const createOscillator = AudioContext.prototype.createOscillator;
AudioContext.prototype.createOscillator = function () {
  window.__cc.beeps++;
  return createOscillator.call(this);
};
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async function (...args) {
  const result = await instantiate.apply(this, args);
  const instance = result.instance || result;
  for (const value of Object.values(instance.exports)) {
    if (value instanceof WebAssembly.Memory) window.__ccMemory = value;
  }
  return result;
};
"""


def field_part(rect, part):
    """The part of a field's rectangle: its "up" or "down" arrow, or its text."""
    x, y, w, h = rect
    if part == "up":
        return (x + w - ARROW_WIDTH, y, ARROW_WIDTH, h // 2)
    if part == "down":
        return (x + w - ARROW_WIDTH, y + h // 2, ARROW_WIDTH, h - h // 2)
    return (x, y, w - ARROW_WIDTH, h)


def value_steps(p, index, press, release, steps):
    """Holds a field's arrow down until it has stepped `steps` times and
    returns the page's clock at each step, from the press on."""
    p.js("""
        const index = arguments[0];
        window.__steps = [];
        const field = () => document.querySelectorAll('#mirror [role=spinbutton]')[index];
        let last = field().getAttribute('aria-valuenow');
        new MutationObserver(() => {
          const now = field() && field().getAttribute('aria-valuenow');
          if (now !== last) { last = now; window.__steps.push(performance.now()); }
        }).observe(document.getElementById('mirror'),
                   {attributes: true, subtree: true, childList: true});
        window.__pressed = performance.now();""", index)
    press()
    try:
        wait_for(lambda: len(p.js("return window.__steps")) >= steps,
                 WAIT, "a held arrow did not step %d times" % steps)
    finally:
        release()
    pressed = p.js("return window.__pressed")
    return [t - pressed for t in p.js("return window.__steps")]


def check_repeat(steps, what):
    """Checks the times of a held arrow's steps after `what` (value_steps):
    one at once, the repeat from 400 ms on, then every 100 ms. Timers come
    late on a busy machine, never much early, so the bounds are tight only
    from below; Qt's timers may fire up to 5 % early, and its own default
    delay is 300 ms. The repeat's delay is measured from `what`: the arrow
    starts its timer when the press reaches it, which is never before, and
    steps only after it has drawn itself pressed, which on a busy machine
    takes a while. How late the press is delivered is not judged (two cores
    and a build beside deliver it late), so the first step is told from a
    repeat by the gap after it: a repeat's interval, not the delay."""
    gaps = [b - a for a, b in zip(steps, steps[1:])]
    print("steps at %s ms after %s" % (", ".join("%.0f" % t for t in steps), what))
    check(steps[1] >= 370, "the repeat began %.0f ms after %s" % (steps[1], what))
    check(200 <= gaps[0] < 1500, "the repeat began %.0f ms after the first step, which came "
          "%.0f ms after %s" % (gaps[0], steps[0], what))
    repeats = sorted(gaps[1:])
    check(repeats[0] >= 85, "a repeat came %.0f ms after the one before" % repeats[0])
    check(repeats[len(repeats) // 2] < 250,
          "the repeats came a median %.0f ms apart" % repeats[len(repeats) // 2])


def check_controls_shown(shot, scale, where):
    """Each control shows its text in its place on `shot`, the form at
    `scale` pixels a CSS pixel: the buttons' and the fields' dark ink, the
    labels' sky blue. `where` says which picture in the failure."""
    dark = (lambda c: max(c) < 110)
    blue = (lambda c: c[2] > 90 and c[1] >= 1.1 * c[0] and c[2] >= 1.3 * c[0])
    for name, rect, ink in (("OK", OK, dark), ("CANCEL", CANCEL, dark),
                            ("points field", field_part(POINTS, "text"), dark),
                            ("distance field", field_part(DISTANCE, "text"), dark),
                            ("points label", POINTS_LABEL, blue),
                            ("distance label", DISTANCE_LABEL, blue)):
        x, y, w, h = scaled(rect, scale)
        inset = int(4 * scale)
        inked = sum(1 for _, _, c in shot.pixels((x + inset, y + inset, w - 2 * inset,
                                                  h - 2 * inset)) if ink(c))
        check(inked >= 10 * scale * scale, "%s shows no text %s (%d pixels of ink)"
              % (name, where, inked))
