#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What Orca, the screen reader, says of the page in Firefox ESR and in
Chromium, as a blind student goes through the window.

    dbus-run-session -- reader_test.py {firefox|chromium}

Runs Debian's Orca with its speech on, going to a speech server that says
nothing (silent_speech.py), on an X desktop and AT-SPI bus of the test's
own (as the desktop's Orca test), opens the page in the browser there, and
compares what Orca says (the "SPEECH OUTPUT" lines of its debug output)
with what a user must hear: the keys through the window, each OK's new
graph, the same words at one point, no change to the reader's browse mode
while the keyboard works the window, a click back into the window, and OK
and a field worked through the reader's view of the page.
"""

import os
import sys

import webpage
from webpage import (DISTANCE_NAME, KIOSK_CAPTION_BAR, KIOSK_MARGIN, PAINT_BOX, POINTS_NAME,
                     check, wait_for)

# xdesk comes through webpage.
from xdesk.atspi import private_accessibility_bus  # noqa: E402
from xdesk.desktop import Desktop  # noqa: E402
from xdesk.failure import TestFailure  # noqa: E402
from xdesk.orca import Orca, OrcaTurn  # noqa: E402
from xdesk.words import PICTURE_NAME, parse_description  # noqa: E402

try:
    import pyatspi  # noqa: E402
except ImportError as missing:
    print("FAIL: %s: install the Debian package python3-pyatspi and run this with "
          "Debian's python3" % missing, file=sys.stderr)
    sys.exit(1)

WAIT = 30  # seconds for any one thing Orca is to say
HERE = os.path.dirname(os.path.abspath(__file__))
# Firefox exposes the page to AT-SPI whatever it guesses of the desktop, and
# preloads no new tab a reader would hear of.
READER_PREFERENCES = """
user_pref("accessibility.force_disabled", -1);
user_pref("browser.newtab.preload", false);
"""


def start_firefox(desk, url):
    return webpage.start_firefox(desk, url, READER_PREFERENCES,
                                 env=dict(desk.env, GNOME_ACCESSIBILITY="1"))


def start_chromium(desk, url):
    profile = os.path.join(desk.dir, "chromium")
    # No offer to translate the page, which a reader would hear first.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
        f.write('{"translate": {"enabled": false}}')
    env = dict(desk.env, ACCESSIBILITY_ENABLED="1")
    return desk.spawn("chromium", [
        webpage.CHROMIUM, "--no-sandbox", "--kiosk", "--no-first-run",
        "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
        "--disable-background-networking", "--password-store=basic",
        "--force-renderer-accessibility", "--user-data-dir=" + profile, url], env=env)


BROWSERS = {"firefox": start_firefox, "chromium": start_chromium}


class Page:
    """The page in a browser, as Orca hears it and as AT-SPI shows it."""

    def __init__(self, desk, orca, browser):
        self.desk = desk
        self.orca = orca
        self.browser = browser
        self.mark = 0
        self.told = {}  # a live region's id: the texts put in it, as the browser tells of them
        pyatspi.Registry.registerEventListener(self._on_insert, TEXT_INSERTED)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_insert, TEXT_INSERTED)

    def _on_insert(self, event):
        text = (event.any_data or "").strip() if isinstance(event.any_data, str) else ""
        region = region_of(event.source)
        if text and region:
            self.told.setdefault(region, []).append(text)

    def told_in(self, region):
        """The texts a reader has been told in the live region so far."""
        from xdesk.atspi import Reader
        Reader.pump()
        return list(self.told.get(region, []))

    # -- what Orca says -------------------------------------------------------

    def heard(self):
        return self.orca.utterances()[self.mark:]

    def begin(self):
        """A step begins: what Orca says from now on is the step's."""
        self.mark = len(self.orca.utterances())

    def wait_to_hear(self, wanted, what):
        """Waits until Orca has said something for which wanted(line) holds;
        returns that line."""
        def said():
            return next((line for line in self.heard() if wanted(line)), None)

        return self.wait(said, lambda: "%s: Orca said %r" % (what, self.heard()))

    def wait(self, predicate, message):
        """Waits for predicate() while Orca runs; message() tells what
        went wrong when the wait ends without it."""
        try:
            return self.orca.wait_for(predicate, WAIT, message)
        except TestFailure as failure:
            raise TestFailure("%s (%s)" % (message(), str(failure).strip())) from None

    def wait_to_hear_all(self, words, what):
        """Waits until Orca has said each of words, within its lines, in order."""
        def said():
            spoken = " ".join(self.heard())
            at = 0
            for word in words:
                at = spoken.find(word, at)
                if at < 0:
                    return False
                at += len(word)
            return True

        self.wait(said, lambda: "%s: Orca said %r, not %r in this order"
                  % (what, self.heard(), words))

    # -- what the browser shows a reader -------------------------------------

    def app(self):
        from xdesk.atspi import Reader
        Reader.pump()
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            name = (app.name or "").lower()
            if self.browser in name or (self.browser == "firefox" and "firefox" in name):
                return app
        return None

    def find(self, role, name=None):
        """The objects of the page with the role (and the name)."""
        app = self.app()
        found = []
        if app is None:
            return found

        def walk(node, depth):
            if node is None or depth > 40:
                return
            try:
                if node.getRole() == role and (name is None or node.name == name):
                    found.append(node)
                children = list(node)
            except Exception:  # gone meanwhile
                return
            for child in children:
                walk(child, depth + 1)

        walk(app, 0)
        return found

    def one(self, role, name):
        found = self.find(role, name)
        check(len(found) == 1, "%d objects of role %s named %r in the page"
              % (len(found), role, name))
        return found[0]

    def picture_description(self):
        pictures = self.find(pyatspi.ROLE_IMAGE, PICTURE_NAME)
        return pictures[0].description if pictures else None

    def window_active(self):
        """Whether the browser tells a reader that its window is the active one."""
        app = self.app()
        try:
            frames = [child for child in app if child is not None
                      and child.getRole() == pyatspi.ROLE_FRAME] if app is not None else []
            return any(frame.getState().contains(pyatspi.STATE_ACTIVE) for frame in frames)
        except Exception:  # gone meanwhile
            return False

    def key(self, *names):
        self.desk.xdotool("key", *names)

    def click(self, rect):
        x, y, w, h = rect
        self.desk.xdotool("mousemove", str(KIOSK_MARGIN + x + w // 2),
                          str(KIOSK_MARGIN + KIOSK_CAPTION_BAR + y + h // 2), "click", "1")


TEXT_INSERTED = "object:text-changed:insert"


def region_of(node, depth=3):
    """The id of the live region that holds the object (or is it), if any."""
    try:
        for _ in range(depth):
            if node is None:
                return None
            attributes = dict(a.split(":", 1) for a in node.getAttributes() if ":" in a)
            if attributes.get("live") and attributes.get("id"):
                return attributes["id"]
            node = node.parent
    except Exception:  # gone meanwhile
        return None
    return None


def inside_application(node):
    """Whether the object is within an application (the window's element),
    where a reader leaves the keys to the page."""
    parent = node.parent
    while parent is not None:
        if parent.getRole() == pyatspi.ROLE_EMBEDDED:
            return True
        parent = parent.parent
    return False


def is_description_of(points):
    """A test of a line of speech: a graph's description of so many points."""
    def test(line):
        try:
            graph = parse_description(line.strip())
        except Exception:  # not a description
            return False
        return graph["points"] == points

    return test


def is_description(line):
    return any(is_description_of(n)(line) for n in range(1, 21))


class Steps:
    """The steps of one run: each one's action, and what Orca had to say."""

    def __init__(self, desk, page):
        self.desk = desk
        self.page = page
        self.done = []  # (what, where its speech began)

    def paint_box(self):
        x, y, w, h = PAINT_BOX
        return self.desk.screenshot(KIOSK_MARGIN + x, KIOSK_MARGIN + KIOSK_CAPTION_BAR + y,
                                    w, h).data

    def say(self, what, act, words):
        """A step whose speech has each of words, in order."""
        self.page.begin()
        self.done.append((what, self.page.mark))
        act()
        self.page.wait_to_hear_all(words, what)

    def new_graph(self, what, act, points):
        """A step that draws a new graph, which Orca says in the words of
        the picture as the browser shows it now."""
        before = self.paint_box()
        self.page.begin()
        self.done.append((what, self.page.mark))
        act()
        wait_for(lambda: self.paint_box() != before, WAIT, "%s drew no new graph" % what,
                 interval=0.1)
        spoken = self.page.wait_to_hear(is_description_of(points), what).strip()
        wait_for(lambda: self.page.picture_description() == spoken, 10,
                 "%s: Orca said %r, the picture's description is %r"
                 % (what, spoken, self.page.picture_description()))
        return spoken

    def check_each(self):
        """Every step's speech, to where the next one's began: no
        description twice or unasked (whatever came late falls in the next
        step), and no change to the reader's browse mode."""
        heard = self.page.orca.utterances()
        ends = [mark for _, mark in self.done[1:]] + [len(heard)]
        for (what, mark), end in zip(self.done, ends):
            lines = heard[mark:end]
            print("%s: %r" % (what, lines))
            descriptions = [line for line in lines if is_description(line)]
            wanted = 1 if what in self.graphs else 0
            check(len(descriptions) == wanted, "%s: Orca said %d descriptions, not %d: %r"
                  % (what, len(descriptions), wanted, lines))
        check("Browse mode" not in heard, "Orca went to its browse mode: %r" % heard)


def run(browser):
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
          "no session bus: run this test under dbus-run-session")
    turn = OrcaTurn()
    try:
        with Desktop() as desk, webpage.server() as url:
            private_accessibility_bus(desk)
            os.environ["DISPLAY"] = desk.display
            orca = Orca(desk, silent_speech=(HERE, "silent_speech"))
            page = Page(desk, orca, browser)
            try:
                steps(desk, page, url)
            finally:
                page.close()
                print("Orca said, in all: %r" % orca.utterances())
                orca.close()
    finally:
        turn.close()


def steps(desk, page, url):
    browser = page.browser
    process = BROWSERS[browser](desk, url)
    # The window runs once its OK is in the browser's tree.
    ok = wait_for(lambda: process.poll() is None and page.find(pyatspi.ROLE_PUSH_BUTTON, "OK"),
                  120, "%s never showed the window's OK (log: %s)"
                  % (browser, desk.log(browser)[-600:]), interval=0.5)[0]
    check(inside_application(ok), "OK is not inside the window's application")
    page.wait_to_hear(lambda line: line == "OK push button.", "the start")
    run = Steps(desk, page)
    run.graphs = set()
    key = page.key

    def new_graph(what, act, points):
        run.graphs.add(what)
        return run.new_graph(what, act, points)

    # The keys a new user tries, and what the desktop says for them.
    run.say("Tab to the points", lambda: key("Tab"), [POINTS_NAME, "5", "spin button"])
    run.say("Tab to the distance", lambda: key("Tab"), [DISTANCE_NAME, "50", "spin button"])
    run.say("Up in the distance", lambda: key("Up"), ["51"])
    run.say("Tab to CANCEL", lambda: key("Tab"), ["CANCEL push button"])
    run.say("Tab to OK", lambda: key("Tab"), ["OK push button"])
    for what in ("Space on OK", "Space on OK again", "Space on OK a third time"):
        new_graph(what, lambda: key("space"), 5)
    # One point draws alike every time: the same words, said at every OK.
    run.say("Tab to the points again", lambda: key("Tab"), [POINTS_NAME])
    run.say("1 typed over the points", lambda: (key("ctrl+a"), key("1")), ["1"])
    run.say("Tab to the distance again", lambda: key("Tab"), [DISTANCE_NAME])
    run.say("Tab to CANCEL again", lambda: key("Tab"), ["CANCEL push button"])
    run.say("Tab to OK again", lambda: key("Tab"), ["OK push button"])
    words = [new_graph(what, lambda: key("space"), 1)
             for what in ("Space on OK at one point", "Space at one point again",
                          "Space at one point a third time")]
    check(len(set(words)) == 1, "one point drew graphs told apart: %r" % words)
    # Back to the window from another: a click there says the control with
    # the focus, as the desktop says it. The test's window manager leaves
    # the focus to the windows (no bindings in a window, see openbox-rc.xml),
    # and Firefox takes none on a click: the test activates the browser as a
    # desktop's window manager does on the click.
    browser_window = desk.active_window()
    other = desk.spawn("xmessage", ["xmessage", "-title", "elsewhere", "-geometry",
                                    "300x80+560+420", "elsewhere"])
    window = desk.wait_for_window(other, name="^elsewhere$")
    desk.xdotool("mousemove", "700", "470", "click", "1")
    wait_for(lambda: desk.active_window() == window, WAIT,
             "a click on another window did not make it the active one")
    # A browser slow to see its window left does not see it come back
    # either, and tells a reader of no return.
    page.wait(lambda: not page.window_active(),
              lambda: "the browser still tells of its window as the active one")
    run.say("a click back into the window",
            lambda: (desk.xdotool("windowactivate", "--sync", str(browser_window)),
                     page.click(PAINT_BOX)), ["OK push button"])
    # What a reader finds in its own view of the page works as the window's:
    # OK pressed there draws a new graph, a field reached there takes the keys.
    new_graph("OK's action in the page",
              lambda: press(page.one(pyatspi.ROLE_PUSH_BUTTON, "OK")), 1)
    points = page.one(pyatspi.ROLE_SPIN_BUTTON, POINTS_NAME)
    run.say("the points reached in the page", lambda: points.queryComponent().grabFocus(),
            [POINTS_NAME, "1", "spin button"])
    run.say("Up in the points so reached", lambda: key("Up"), ["2"])
    wait_for(lambda: points.queryValue().currentValue == 2, WAIT,
             "the points spin button reads %s after Up" % points.queryValue().currentValue)
    through_the_text(desk, page, run, points)
    run.check_each()


# In the points field, with "12 34" pasted: the keys that move the caret, or
# change the text, and the character or word Orca must say after each, as it
# says them on the desktop (nothing at the end of the text); a step of typing
# must add no piece (the value's news is the reader's echo of it). Held in
# order: the pieces said in all the steps, and nothing else of them, must be
# these, each once.
PASTED = "12 34"
CARET_REGION = "caret-words"
TEXT_STEPS = [
    ("Home", "Home", ["1"]),
    ("Right", "Right", ["2"]),
    ("Right onto the space", "Right", ["пробел"]),
    ("Ctrl+Right to the second word", "ctrl+Right", ["34"]),
    # The same word again: told apart from the one before.
    ("Ctrl+Right to the end", "ctrl+Right", ["34"]),
    ("Ctrl+Left back to the second word", "ctrl+Left", ["34"]),
    ("Ctrl+Left to the first word", "ctrl+Left", ["12"]),
    ("End", "End", []),
    ("Left from the end", "Left", ["4"]),
    ("Home again", "Home", ["1"]),
    ("7 typed at the start", "7", []),
    ("BackSpace over the 7", "BackSpace", []),
    ("Shift+Right, a selection", "shift+Right", []),
    ("End off the selection", "End", []),
    ("Left from the end again", "Left", ["4"]),
]
PIECES = {piece for _, _, pieces in TEXT_STEPS for piece in pieces} | {
    "3", "7", "12 ", "34 ", "space", "blank"}


def through_the_text(desk, page, run, points):
    """Moves through "12 34" in the points field by character and word, and
    then draws a graph with OK, which Orca says."""
    from xdesk.clipboard import Clipboard
    clipboard = Clipboard(desk)
    path = os.path.join(desk.dir, "pasted.txt")
    with open(path, "w") as f:
        f.write(PASTED)
    clipboard.set(path)
    run.say("12 34 pasted over the points", lambda: page.key("ctrl+a", "ctrl+v"), [PASTED])
    start = len(page.orca.utterances())
    told_before = len(page.told_in(CARET_REGION))

    def pieces():
        return [line.strip() for line in page.orca.utterances()[start:]
                if line.strip() in PIECES]

    wanted = []
    for what, keys, said in TEXT_STEPS:
        wanted += said
        # Each piece heard before the next key, as a user waits for it; a
        # step that says nothing is judged by those after it.
        run.say(what, lambda: page.key(*keys.split()), [])
        page.wait(lambda: len(pieces()) >= len(wanted),
                  lambda: "%s: Orca said %r of the text, not %r" % (what, pieces(), wanted))
    # A piece that came late, after the last step's, is heard by the time
    # OK's news is: Orca says the page's news in order.
    run.say("Tab to the distance from the text", lambda: page.key("Tab"), [DISTANCE_NAME])
    run.say("Tab to CANCEL from the text", lambda: page.key("Tab"), ["CANCEL push button"])
    run.say("Tab to OK from the text", lambda: page.key("Tab"), ["OK push button"])
    run.graphs.add("Space on OK after the text")
    run.new_graph("Space on OK after the text", lambda: page.key("space"),
                  int(points.queryValue().currentValue))
    check(pieces() == wanted, "through %r Orca said %r of the text, not %r"
          % (PASTED, pieces(), wanted))
    # Orca drops a live region's text not yet spoken at the next key, so
    # that a piece told for typing or a selection may go unheard: what the
    # page told there is read from the browser's news of the region. OK's
    # news came after it.
    told = page.told_in(CARET_REGION)[told_before:]
    check(told == wanted, "through %r the page told %r, not %r" % (PASTED, told, wanted))


def press(node):
    """The first action of the object, as a reader does it (press, click)."""
    actions = node.queryAction()
    check(actions.nActions > 0, "%r offers no action" % node.name)
    check(actions.doAction(0), "%r refused its action %r" % (node.name, actions.getName(0)))


def test_firefox():
    run("firefox")


def test_chromium():
    run("chromium")


if __name__ == "__main__":
    webpage.run({"firefox": test_firefox, "chromium": test_chromium})
