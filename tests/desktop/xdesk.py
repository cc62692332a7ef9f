"""A private X desktop for driving the real program: Xvfb on a free display,
openbox as the window manager, and helpers that look at windows and pixels
the way a person at the screen would (xprop, xwininfo, xdotool, import).

It also holds what every end-to-end test knows of the program: its names,
caption and title, the layout of its window, the running program seen from
outside (Program, and WineProgram for the Windows one under Wine), the
properties it sets for the window manager and task bars (read here, with
the icon and the clipboard), what a screen reader finds in it (AT-SPI:
Reader), and the checks the Linux and the Windows program share: the
uncovered drawing, the window at a display scale (ScaledProgram), the input
storm (send_storm) and the long paste.

Every process started here is ended when the Desktop closes, on every path:
normal return, assertion, exception, SIGTERM/SIGINT/SIGHUP from ctest, and
(through PR_SET_PDEATHSIG) the death of this Python process itself.
"""

import collections
import ctypes
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN = "1024x768x24"

# Debian packages that provide the commands used here.
TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "import": "imagemagick",
    "wmctrl": "wmctrl",
    "xclip": "xclip",
    "xmessage": "x11-utils",
}

_PR_SET_PDEATHSIG = 1
_LIBC = ctypes.CDLL(None, use_errno=True)


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def require_tools(names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        packages = sorted({TOOLS.get(n, n) for n in missing})
        raise TestFailure(
            "missing commands %s: install the Debian packages %s"
            % (", ".join(missing), " ".join(packages))
        )


def _die_with_parent():
    # Runs in the child between fork and exec: if the test process dies,
    # even by SIGKILL, the kernel ends the child too.
    _LIBC.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    os.setpgrp()


def _raise_exit(signum, _frame):
    raise SystemExit(128 + signum)


def install_signal_handlers():
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, _raise_exit)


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


class Desktop:
    """Xvfb + openbox, torn down on every way out of the `with` block."""

    def __init__(self, keep_dir=None):
        install_signal_handlers()
        require_tools(["Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import"])
        self.dir = tempfile.mkdtemp(prefix="cc-desktop-")
        self.keep_dir = keep_dir
        self.processes = []  # (name, Popen), ended in reverse order
        self.display = None
        self.env = None

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        try:
            self._start_server()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_exc):
        self.close()
        return False

    def _base_env(self):
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_STYLE_OVERRIDE",
                     "QT_QPA_PLATFORMTHEME", "DESKTOP_SESSION", "XDG_CURRENT_DESKTOP"):
            env.pop(name, None)
        # Nobody's own settings reach the program or the window manager.
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                     "XDG_RUNTIME_DIR"):
            path = os.path.join(self.dir, name.lower())
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        return env

    def _start_server(self):
        read_end, write_end = os.pipe()
        env = self._base_env()
        try:
            self.spawn("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                                "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                       env=env, pass_fds=(write_end,))
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        os.set_blocking(read_end, False)
        try:
            while not number.endswith(b"\n"):
                check(time.monotonic() < deadline, "Xvfb did not report a display in 20 s")
                check(self.processes[-1][1].poll() is None,
                      "Xvfb exited at start:\n" + self.log("Xvfb"))
                try:
                    chunk = os.read(read_end, 64)
                except BlockingIOError:
                    time.sleep(0.05)
                    continue
                check(chunk, "Xvfb closed the display pipe:\n" + self.log("Xvfb"))
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        env["DISPLAY"] = self.display
        self.env = env

    def _start_window_manager(self):
        config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")
        self.spawn("openbox", ["openbox", "--sm-disable", "--config-file", config])
        # openbox announces itself on the root window once it manages it.
        self.wait_for(lambda: "window id #" in self.root_prop("_NET_SUPPORTING_WM_CHECK",
                                                              check_rc=False),
                      20, "openbox did not take over the screen")

    def spawn(self, name, argv, env=None, **kwargs):
        log = open(os.path.join(self.dir, name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT,
                                   preexec_fn=_die_with_parent, **kwargs)
        log.close()
        self.processes.append((name, process))
        return process

    def end(self, process):
        """Ends one process started here before the desktop closes."""
        self.stop(process)
        self.processes = [(n, p) for n, p in self.processes if p is not process]

    def log(self, name):
        try:
            with open(os.path.join(self.dir, name + ".log"), "rb") as f:
                return f.read().decode(errors="replace")[-4000:]
        except OSError:
            return ""

    def stop(self, process, grace=5.0):
        if process.poll() is None:
            try:
                os.kill(process.pid, signal.SIGTERM)
                process.wait(timeout=grace)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        if process.poll() is None:
            try:
                os.kill(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=grace)

    def close(self):
        # Signals must not cut the cleanup short.
        old = {s: signal.signal(s, signal.SIG_IGN)
               for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)}
        try:
            while self.processes:
                _, process = self.processes.pop()
                try:
                    self.stop(process)
                except Exception:  # keep ending the others
                    pass
            if self.keep_dir is None:
                shutil.rmtree(self.dir, ignore_errors=True)
        finally:
            for s, handler in old.items():
                signal.signal(s, handler)

    # -- running X clients ----------------------------------------------------

    def run(self, argv, timeout=30, check_rc=True, input=None, env=None):
        result = subprocess.run(argv, env=env or self.env, input=input, capture_output=True,
                                timeout=timeout, preexec_fn=_die_with_parent)
        if check_rc and result.returncode != 0:
            raise TestFailure("%s failed (%d): %s" % (argv[0], result.returncode,
                                                      result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    @staticmethod
    def wait_for(predicate, timeout, message, interval=0.05):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TestFailure(message)
            time.sleep(interval)

    def xdotool(self, *args, timeout=60):
        return self.run(["xdotool", *[str(a) for a in args]], timeout=timeout)

    # -- windows --------------------------------------------------------------

    def visible_windows(self, pid=None, name=None):
        """Mapped top-level windows of a process (by _NET_WM_PID) or by title."""
        query = ["--pid", str(pid)] if name is None else ["--name", name]
        out = self.run(["xdotool", "search", "--onlyvisible", *query], check_rc=False)
        return [int(w) for w in out.split()]

    def wait_for_window(self, process, timeout=30, name=None):
        """The one viewable window of the process (found by title if given)."""

        def one_mapped():
            check(process.poll() is None, "%s exited with %s before showing a window"
                  % (process.args[0], process.returncode))
            windows = [w for w in self.visible_windows(process.pid, name)
                       if self.window_info(w).get("Map State") == "IsViewable"]
            return windows[0] if len(windows) == 1 else None

        return self.wait_for(one_mapped, timeout, "no window of %s was mapped" % process.args[0])

    def window_info(self, window):
        out = self.run(["xwininfo", "-id", str(window)], check_rc=False)
        info = {}
        for line in out.splitlines():
            key, sep, value = line.strip().partition(": ")
            if sep:
                info[key] = value.strip()
        return info

    def geometry(self, window):
        """(x, y, width, height) of the window's inside, in screen pixels."""
        info = self.window_info(window)
        return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height"))

    def prop(self, window, name):
        """xprop's text for one property (everything after ' = ' or ':')."""
        out = self.run(["xprop", "-id", str(window), name])
        return out

    def cardinals(self, window, name):
        out = self.prop(window, name)
        check("=" in out, "%s is not set: %s" % (name, out.strip()))
        return [int(v, 0) for v in out.split("=", 1)[1].replace(",", " ").split()]

    def frame_extents(self, window):
        left, right, top, bottom = self.cardinals(window, "_NET_FRAME_EXTENTS")
        return left, right, top, bottom

    def text_property(self, window, name):
        """A text property as xprop decodes it in a UTF-8 locale, and its type."""
        out = self.run(["xprop", "-id", str(window), name], env=dict(self.env, LC_ALL="C.UTF-8"))
        check("=" in out, "%s is not set: %s" % (name, out.strip()))
        kind = out.split("(", 1)[1].split(")", 1)[0] if "(" in out else ""
        return decode_net_wm_name(out), kind

    def window_name(self, window):
        """The caption, _NET_WM_NAME."""
        return decode_net_wm_name(self.prop(window, "_NET_WM_NAME"))

    def net_wm_state(self, window):
        out = self.prop(window, "_NET_WM_STATE")
        return set(out.split("=", 1)[1].replace(",", " ").split()) if "=" in out else set()

    def icons(self, window):
        """The images of _NET_WM_ICON as (width, height, ARGB values); none if it is unset."""
        # xprop cuts long properties short unless told otherwise.
        out = self.run(["xprop", "-len", "100000000", "-id", str(window), "-notype", "-f",
                        "_NET_WM_ICON", "32c", "_NET_WM_ICON"])
        if "=" not in out:
            return []
        return icon_images([int(v) for v in out.split("=", 1)[1].replace(",", " ").split()])

    # -- the root window: what task bars and pagers read ------------------------

    def root_prop(self, name, check_rc=True):
        return self.run(["xprop", "-root", name], check_rc=check_rc)

    def root_windows(self, name):
        """The windows a root-window property names, such as _NET_CLIENT_LIST."""
        out = self.root_prop(name)
        if "#" not in out:
            return []
        return [int(w, 16) for w in out.split("#", 1)[1].replace(",", " ").split()
                if w.startswith("0x")]

    def active_window(self):
        windows = self.root_windows("_NET_ACTIVE_WINDOW")
        return windows[0] if windows else None

    def client_windows(self):
        """The windows the window manager manages, as a task bar lists them."""
        return self.root_windows("_NET_CLIENT_LIST")

    def task_bar_entries(self):
        return [w for w in self.client_windows()
                if "_NET_WM_STATE_SKIP_TASKBAR" not in self.net_wm_state(w)]

    # -- the clipboard -----------------------------------------------------------

    def clipboard(self, target=None, timeout=10):
        """The text of the CLIPBOARD selection (or what it holds as `target`),
        or None when nobody offers one or the owner does not answer in time.
        An xclip owner drops any request that comes while it sends a large
        text in parts to another client, so a caller that waits for an answer
        asks again rather than once for long."""
        require_tools(["xclip"])
        argv = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout,
                                    preexec_fn=_die_with_parent)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    # -- pixels ---------------------------------------------------------------

    def screenshot(self, x, y, w, h):
        """What the screen shows in the rectangle, as a person would see it."""
        blob = subprocess.run(["import", "-silent", "-window", "root", "-crop",
                               "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, timeout=30,
                              preexec_fn=_die_with_parent)
        check(blob.returncode == 0, "import failed: " + blob.stderr.decode(errors="replace"))
        image = parse_ppm(blob.stdout)
        check((image.width, image.height) == (w, h), "screenshot has the wrong size")
        return image

    def save_png(self, window, path, frame=True):
        argv = ["import", "-silent"] + (["-frame"] if frame else []) + \
               ["-window", str(window), path]
        self.run(argv)


# -- the program --------------------------------------------------------------

# The executable's file name, its WM_CLASS and its name on the accessibility bus; the
# Windows program is this with ".exe".
PROGRAM_NAME = "connected-components"
APP_ID = "io.github.graphlab.ConnectedComponents"  # its Wayland application id
CAPTION = " " * 24 + "Поиск связных компонент графа"
TITLE = "Лабораторная работа №1"  # what task bars show

WINDOW_POSITION = (315, 210)  # the frame's outer top-left corner
WINDOW_SIZE = (339, 273)  # 329 x 263 client area inside a 5-pixel band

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


POINTS_FIELD, POINTS_UP, POINTS_DOWN = spin_parts(*on_chart(192, 168, 121, 22))
DISTANCE_FIELD, DISTANCE_UP, DISTANCE_DOWN = spin_parts(*on_chart(192, 200, 121, 22))

# The two panels the paint draws inside the paint box: left
# white, right coloured by component, both 105 x 105 pixels.
LEFT_PANEL = (0, 0, 105, 105)
RIGHT_PANEL = (150, 0, 105, 105)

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


class Program:
    """The program running on a Desktop, seen from outside."""

    def __init__(self, desk, binary):
        self.desk = desk
        self.process = desk.spawn("program", [binary])
        self.window = desk.wait_for_window(self.process)
        self.origin = desk.geometry(self.window)[:2]
        self.wait_for_first_paint()

    @property
    def pid(self):
        return self.process.pid

    def log(self):
        return self.desk.log("program")

    def alive(self):
        return self.process.poll() is None

    def screen(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def shot(self, rect):
        """The window's rectangle as shown on the screen."""
        x, y, w, h = rect
        sx, sy = self.screen(x, y)
        return self.desk.screenshot(sx, sy, w, h)

    def paint_box(self):
        return self.shot(PAINT_BOX)

    def wait_for_first_paint(self, timeout=30):
        def painted():
            image = self.paint_box()
            whites = sum(1 for _, _, p in image.pixels(LEFT_PANEL) if p == WHITE)
            return whites > 0

        self.desk.wait_for(painted, timeout, "the first graph was never drawn")

    def wait_for_change(self, before, timeout=30):
        def changed():
            image = self.paint_box()
            return image if image != before else None

        return self.desk.wait_for(changed, timeout, "the drawing area did not change")

    def wait_for_still(self, timeout=10):
        """The drawing area once two looks in a row see the same pixels."""
        def still():
            first = self.paint_box()
            return first if first == self.paint_box() else None

        return self.desk.wait_for(still, timeout, "the drawing area did not settle")

    def click(self, rect_or_point, button=1):
        x, y = centre(rect_or_point) if len(rect_or_point) == 4 else rect_or_point
        sx, sy = self.screen(x, y)
        # mousemove --sync waits until the pointer has left the place it is at; when it is
        # at the target already, xdotool waits for that in vain and gives up only 15 s later.
        location = self.desk.xdotool("getmouselocation", "--shell")
        where = dict(v.split("=", 1) for v in location.split())
        sync = ["--sync"] if (int(where["X"]), int(where["Y"])) != (sx, sy) else []
        self.desk.xdotool("mousemove", *sync, sx, sy, "click", button)

    def set_field(self, field, text):
        """Clicks into the field, selects all and types the text."""
        self.click(field)
        self.desk.xdotool("key", "--delay", 20, "ctrl+a")
        self.desk.xdotool("type", "--delay", 20, "--", text)  # text may start with "-"

    def wait_for_exit(self, timeout=20):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the program was still running %d s later" % timeout)


def scaled(value, scale):
    """A logical length in device pixels, rounded as Qt rounds."""
    return int(value * scale + 0.5)


def scaled_rect(rect, scale):
    return tuple(scaled(v, scale) for v in rect)


DISC = 5  # a vertex's disc, in logical pixels
PANEL = 105  # each panel's side
RIGHT_PANEL_OFFSET = 150  # the coloured copy's offset from the white one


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


def session(keep=None):
    return Desktop(keep_dir=keep)


# -- the Windows program under Wine --------------------------------------------

WINE = os.environ.get("CC_WINE", "/usr/lib/wine/wine64")
WINESERVER = os.path.join(os.path.dirname(WINE), "wineserver")


class WinePrefix:
    """A fresh Wine prefix inside the desktop's directory, removed with it.

    By default Wine keeps a copy of every window's pixels and serves an
    uncovered part from it, as Windows with desktop composition does. With
    draws_direct it draws straight to the X window (ClientSideGraphics=N),
    as Windows without composition does: an uncovered part of a window is
    then the program's to paint again, and Wine sends WM_PAINT for it."""

    def __init__(self, desk, draws_direct=False):
        self.desk = desk
        self.draws_direct = draws_direct
        self.env = dict(desk.env, WINEPREFIX=os.path.join(desk.dir, "wine"), WINEDEBUG="-all",
                        # No offer to download Mono or Gecko.
                        WINEDLLOVERRIDES="mscoree,mshtml=")

    def __enter__(self):
        check(os.access(WINE, os.X_OK), "%s is missing: install the Debian package wine64" % WINE)
        try:
            self.wine("wineboot", "--init", timeout=240)
            if self.draws_direct:
                self.wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                          "ClientSideGraphics", "/d", "N", "/f")
            # The registry reaches the disk, and the next process, once the server is done.
            subprocess.run([WINESERVER, "--wait"], env=self.env, timeout=120, check=False)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_exc):
        self.close()
        return False

    def wine(self, *args, timeout=60):
        result = subprocess.run([WINE, *args], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=timeout)
        check(result.returncode == 0, "wine %s failed (%d): %s" % (
            args[0], result.returncode, result.stderr.decode(errors="replace")[-2000:]))

    def close(self):
        subprocess.run([WINESERVER, "--kill"], env=self.env, timeout=60, check=False,
                       capture_output=True)


# The share of a processor the Windows program under Wine takes while it waits
# for input with the keyboard on OK: the Windows Vista style animates the
# default button of the active window, some 40 ms of work a second here.
# Painting takes the whole processor.
WINE_IDLE_SHARE = 0.2


class WineProgram(ScaledProgram):
    """The Windows program under Wine, at Windows' display scale `scale`. Its
    X window is the whole Windows window, frame and caption included;
    control positions count from the client area inside them."""

    def __init__(self, desk, wine, exe, scale=1):
        process = desk.spawn("program", [WINE, exe], env=wine.env)
        window = desk.wait_for_window(process, timeout=90,
                                      name="^%s$" % CAPTION.replace(" ", "[ ]"))
        self.outer = desk.geometry(window)
        client = scaled(WINDOW_SIZE[0], scale), scaled(WINDOW_SIZE[1], scale)
        self.border, self.caption = frame_of(self.outer, client)
        x, y, _, _ = self.outer
        super().__init__(desk, process, window, (x + self.border, y + self.border + self.caption),
                         scale)
        # The program brings its window to the foreground itself: keys sent
        # from here on reach it, with nothing activated from outside.
        try:
            desk.wait_for(lambda: desk.active_window() == self.window, 10, "")
        except TestFailure:
            raise TestFailure("the window did not become the active one at start "
                              "(_NET_ACTIVE_WINDOW %s, the window 0x%x)"
                              % (desk.active_window(), self.window))


def frame_of(outer, client=WINDOW_SIZE):
    """(border, caption height) of a fixed frame around a client area of
    `client` pixels: the same border on all four sides, the caption on top."""
    _, _, width, height = outer
    border2 = width - client[0]
    check(border2 > 0 and border2 % 2 == 0 and height > client[1] + border2,
          "the window is %dx%d: no even frame and caption around a client area of %dx%d"
          % ((width, height) + tuple(client)))
    border = border2 // 2
    return border, height - client[1] - 2 * border


# -- what a window asks of the window manager ---------------------------------

def parse_size_hints(text):
    hints = {}
    for line in text.splitlines():
        key, sep, value = line.strip().partition(":")
        if sep:
            numbers = [int(v) for v in value.replace(",", " ").replace("by", " ").split()
                       if v.lstrip("-").isdigit()]
            hints[key.strip()] = tuple(numbers)
    return hints


def icon_images(cardinals):
    images = []
    i = 0
    while i + 2 <= len(cardinals):
        w, h = cardinals[i], cardinals[i + 1]
        check(w > 0 and h > 0 and i + 2 + w * h <= len(cardinals),
              "_NET_WM_ICON is malformed at element %d" % i)
        images.append((w, h, cardinals[i + 2:i + 2 + w * h]))
        i += 2 + w * h
    return images


MWM_HINTS_FUNCTIONS = 1 << 0
MWM_HINTS_DECORATIONS = 1 << 1
MWM_FUNC = {"ALL": 1, "RESIZE": 2, "MOVE": 4, "MINIMIZE": 8, "MAXIMIZE": 16, "CLOSE": 32}
MWM_DECOR = {"ALL": 1, "BORDER": 2, "RESIZEH": 4, "TITLE": 8, "MENU": 16, "MINIMIZE": 32,
             "MAXIMIZE": 64}


def effective(flags_bit, flags, value, table):
    """The set of names in force: a field the flags leave out means the
    window manager's default, everything; ALL means all but the bits given."""
    names = set(table) - {"ALL"}
    if not flags & flags_bit:
        return names
    given = {n for n in names if value & table[n]}
    return names - given if value & table["ALL"] else given


# -- checks the Linux and the Windows program share ---------------------------

def close_by_cancel(desk, program):
    program.click(CANCEL)


def close_by_window_manager(desk, program):
    # _NET_CLOSE_WINDOW to the window manager, which sends WM_DELETE_WINDOW.
    require_tools(["wmctrl"])
    desk.run(["wmctrl", "-i", "-c", "0x%x" % program.window])


CLOSE_WAYS = [("CANCEL", close_by_cancel), ("close request", close_by_window_manager)]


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


def clip(rect, bounds=(0, 0, 297, 121)):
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


# -- the window at a display scale ----------------------------------------------

LOGICAL_SCREEN = (1024, 768)

# A pixel of the drawing, on the panels' dark backdrop (about (38, 41, 82))
# and the title digits (blue): the graph's colours all have red or green
# at 127 or more.
DRAWN_LEVEL = 80

# The labels' surroundings: a little round each one's text, up to the
# field beside it.
POINTS_LABEL = on_chart(10, 170, 180, 26)
DISTANCE_LABEL = on_chart(10, 202, 180, 26)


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


def use_screen_for(scale):
    """Desktops started from now on have a screen `scale` times 1024 x 768:
    a high-density screen, whose logical size stays 1024 x 768."""
    global SCREEN
    SCREEN = "%dx%dx24" % (scaled(LOGICAL_SCREEN[0], scale), scaled(LOGICAL_SCREEN[1], scale))


def drawn(rgb):
    return max(rgb[0], rgb[1]) > DRAWN_LEVEL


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
    discs = check_discs(program, image)
    image = wait_for_graph(program, 20, 100)
    check_exact_colours(program, image, 20, 100)
    return discs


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


def close_by_cancel_and_check(program):
    """CANCEL ends the program with exit code 0."""
    program.click(CANCEL)
    rc = program.wait_for_exit(timeout=30)
    check(rc == 0, "CANCEL: exit code %s; output:\n%s" % (rc, program.log()))


# -- an input storm and long pastes ---------------------------------------------

STORM_SEED = 1729
STORM_KEYS = 10000
STORM_CLICKS = 1500
STORM_PASTES = 12
MAX_PASTE = 1 << 20
RSS_GROWTH_LIMIT_KIB = 128 * 1024

# Where focus goes with Tab, in tab order.
TAB_ORDER = ["ok", "points", "distance", "cancel"]
FIELDS = {"points": POINTS_FIELD, "distance": DISTANCE_FIELD}
ARROWS = {"points": (POINTS_UP, POINTS_DOWN), "distance": (DISTANCE_UP, DISTANCE_DOWN)}

CHARACTER_KEYS = [str(d) for d in range(10)] * 3 + list("aqzxyAQZ") + \
    ["plus", "minus", "period", "comma", "slash", "Cyrillic_ka"]
EDITING_KEYS = ["BackSpace", "BackSpace", "Delete", "Home", "End", "Escape", "ctrl+a"]


def backdrop_points(rng):
    """A point on the backdrop, away from every control."""
    areas = [PAINT_BOX, (BAND, BAND, 180, 10), on_chart(16, 150, 165, 80),
             (BAND, OK[1], OK[0] - BAND - 2, OK[3])]
    x, y, w, h = rng.choice(areas)
    return rng.randrange(x, x + w), rng.randrange(y, y + h)


def random_text(rng, size):
    alphabet = "0123456789+-.,e ЖжabcXYZ\t\n" + "9" * 10
    chunk = "".join(rng.choice(alphabet) for _ in range(min(size, 4096)))
    return (chunk * (size // max(1, len(chunk)) + 1))[:size]


class Storm:
    """Random input that never closes the window: no click lands on CANCEL,
    and no key that would press it (Enter, Space) or move the focus off a
    button onto it (Up, Down) is sent unless the focus is surely elsewhere.

    The focus is tracked as the set of controls that may have it: a click on
    OK or into a field puts it there, Tab moves it along the tab order, and
    a click on a spin edit's arrow may leave it or move it into that field."""

    def __init__(self, rng, program):
        self.rng = rng
        self.program = program
        self.focus = {"ok"}  # the window opens with the focus on OK
        self.args = []
        self.keys = 0
        self.clicks = 0
        self.pastes = 0
        self.sent = {}  # key name: times sent

    def click(self, x, y):
        check(not inside(CANCEL, x, y), "the storm aimed at CANCEL")
        sx, sy = self.program.screen(x, y)
        self.args += ["mousemove", sx, sy, "click", "--delay", 0, 1]
        self.clicks += 1

    def key(self, name):
        self.args += ["key", "--delay", 0, name]
        self.keys += 1
        self.sent[name] = self.sent.get(name, 0) + 1

    def click_field(self, field):
        self.click(*self.point_in(FIELDS[field]))
        self.focus = {field}

    def random_click(self):
        target = self.rng.choice(["ok", "points", "distance", "arrow", "arrow", "backdrop",
                                  "backdrop"])
        if target == "ok":
            self.click(*self.point_in(OK))
            self.focus = {"ok"}
        elif target in FIELDS:
            self.click_field(target)
        elif target == "arrow":
            field = self.rng.choice(list(FIELDS))
            self.click(*self.point_in(self.rng.choice(ARROWS[field])))
            self.focus = self.focus | {field}
        else:
            self.click(*backdrop_points(self.rng))  # the backdrop takes no focus

    def point_in(self, rect):
        x, y, w, h = rect
        return self.rng.randrange(x + 1, x + w - 1), self.rng.randrange(y + 1, y + h - 1)

    def random_key(self):
        choices = ["char"] * 6 + ["edit"] * 2 + ["tab"]
        if self.focus <= set(FIELDS):
            choices += ["updown"] * 2
        if "cancel" not in self.focus:
            choices += ["enter"]
        kind = self.rng.choice(choices)
        if kind == "char":
            self.key(self.rng.choice(CHARACTER_KEYS))
        elif kind == "edit":
            self.key(self.rng.choice(EDITING_KEYS))
        elif kind == "updown":
            self.key(self.rng.choice(["Up", "Down"]))
        elif kind == "enter":
            self.key(self.rng.choice(["Return", "KP_Enter", "space"]))
        else:
            self.key("Tab")
            self.focus = {TAB_ORDER[(TAB_ORDER.index(f) + 1) % len(TAB_ORDER)]
                          for f in self.focus}

    def paste(self, desk, clipboard, text):
        """Puts the text on the clipboard and pastes it into a field."""
        self.flush(desk)
        path = os.path.join(desk.dir, "paste.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        clipboard.set(path)
        self.click_field(self.rng.choice(list(FIELDS)))
        self.key("ctrl+v")
        self.pastes += 1

    def flush(self, desk):
        if self.args:
            desk.xdotool(*self.args, timeout=120)
            self.args = []


def check_alive_in_storm(program):
    check(program.alive(), "the program ended during the storm (exit code %s):\n%s"
          % (program.process.returncode, program.log()))


def send_storm(desk, program):
    """Sends the storm, the same one every run (from STORM_SEED): STORM_KEYS
    keys, a click every STORM_KEYS / STORM_CLICKS of them, and STORM_PASTES
    pastes at random keys, the largest MAX_PASTE bytes. Checks between
    batches that the program lives; returns the Storm with its counts."""
    rng = random.Random(STORM_SEED)
    clipboard = Clipboard(desk)
    storm = Storm(rng, program)
    paste_at = sorted(rng.sample(range(STORM_KEYS), STORM_PASTES))
    sizes = [MAX_PASTE] + [int(MAX_PASTE ** rng.random()) for _ in range(STORM_PASTES - 1)]
    click_every = STORM_KEYS // STORM_CLICKS
    started = time.monotonic()
    for i in range(STORM_KEYS):
        if paste_at and i == paste_at[0]:
            paste_at.pop(0)
            storm.paste(desk, clipboard, random_text(rng, sizes.pop()))
        if i % click_every == 0:
            storm.random_click()
        storm.random_key()
        if len(storm.args) > 2000:
            storm.flush(desk)
            check_alive_in_storm(program)
    storm.flush(desk)
    print("sent %d keys, %d clicks and %d pastes (largest %d bytes) in %.1f s"
          % (storm.keys, storm.clicks, storm.pastes, MAX_PASTE, time.monotonic() - started))
    print("of the keys: %s" % ", ".join(
        "%s %d" % (k, storm.sent.get(k, 0))
        for k in ("Tab", "Up", "Down", "Return", "KP_Enter", "space", "Escape", "BackSpace",
                  "ctrl+v")))
    check_alive_in_storm(program)
    return storm


def wait_until_idle(pid, quiet=1.0, timeout=120, share=0.02, helpers=()):
    """Waits until the process has used at most `share` of a processor over
    `quiet` seconds in a row, without being found waiting for one, nor any of
    the `helpers` it hands its work to, at most of the looks in that time: on a
    busy machine a process with work still before it can go for a while with no
    processor at all. Fails once the process has used `timeout` seconds of
    processor time without going idle: the program's own work bounds the wait,
    not how busy the machine is."""
    ticks = os.sysconf("SC_CLK_TCK")
    allowed = share * quiet * ticks

    def cpu():
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def runnable():
        for p in (pid, *helpers):
            for task in os.listdir("/proc/%d/task" % p):
                try:
                    with open("/proc/%d/task/%s/stat" % (p, task)) as f:
                        if f.read().rsplit(")", 1)[1].split()[0] == "R":
                            return True
                except OSError:  # the thread has ended
                    pass
        return False

    start = cpu()
    last, since, looks, waiting = start, time.monotonic(), 0, 0
    while time.monotonic() - since < quiet or 2 * waiting > looks:
        check(cpu() - start < timeout * ticks, "the program used %d s of processor time "
              "without going idle" % timeout)
        time.sleep(0.1)
        now = cpu()
        looks, waiting = looks + 1, waiting + runnable()
        if now - last > allowed:  # more work since the quiet stretch began
            last, since, looks, waiting = now, time.monotonic(), 0, 0


def type_known_settings_and_check(desk, program, points, distance):
    program.set_field(POINTS_FIELD, str(points))
    program.set_field(DISTANCE_FIELD, str(distance))
    program.click(OK)
    wait_for_palette(desk, program, points)


LONG_PASTE_ZEROS = 40000  # more than QLineEdit's default limit of 32767 characters


def check_long_paste(desk, program, timeout):
    """Pasted text is taken whole: LONG_PASTE_ZEROS zeros and a 7 pasted into
    the points field read as 7."""
    clipboard = Clipboard(desk)
    path = os.path.join(desk.dir, "paste.txt")
    with open(path, "w") as f:
        f.write("0" * LONG_PASTE_ZEROS + "7")
    clipboard.set(path)
    program.set_field(DISTANCE_FIELD, "0")
    program.click(POINTS_FIELD)
    desk.xdotool("key", "--delay", 20, "ctrl+a", "ctrl+v")
    program.click(OK)
    try:
        wait_for_palette(desk, program, 7, timeout=timeout)
    except TestFailure as failure:
        raise TestFailure("after pasting %d zeros and a 7 into the points field (read "
                          "whole, that is 7): %s" % (LONG_PASTE_ZEROS, failure))
    print("%d zeros and a 7 pasted: the paint used 7 points" % LONG_PASTE_ZEROS)


# -- what a screen reader finds (AT-SPI) ----------------------------------------


def atspi():
    """pyatspi, imported when a test first reads the accessible tree: only the
    AT-SPI tests need it, and it is a Debian package that another Python may
    lack. They import it themselves before their first test, so that it asks
    for the accessibility bus only once the test has pointed the bus at its own
    display (private_accessibility_bus)."""
    import pyatspi
    return pyatspi


# The accessible names of the controls and the picture.
POINTS_NAME = "Введите количество точек"
DISTANCE_NAME = "Введите расстояние"
UP_NAME = "Больше"
DOWN_NAME = "Меньше"
PICTURE_NAME = "Граф"

# The Russian forms of the three nouns: after 1 (21, 31, ...), after 2 to 4
# (22 to 24, ...), after the rest (and 11 to 14).
NOUNS = {
    "points": ("точка", "точки", "точек"),
    "edges": ("ребро", "ребра", "рёбер"),
    "components": ("компонента", "компоненты", "компонент"),
}


def plural_index(n):
    if 11 <= n % 100 <= 14:
        return 2
    if n % 10 == 1:
        return 0
    if 2 <= n % 10 <= 4:
        return 1
    return 2


DESCRIPTION = re.compile(r"^(\d+) (\S+), (\d+) (\S+), (\d+) (\S+): "
                         r"(\{[\d, ]*\}(?:, \{[\d, ]*\})*)$")


def parse_description(text):
    """The counts and components a description tells, checked for form:
    {"points": n, "edges": e, "components": [[vertices], ...]}."""
    m = DESCRIPTION.match(text)
    check(m is not None, "the picture's description %r is not \"N точек, E рёбер, "
          "C компонент: {...}, ...\"" % text)
    counts = {}
    for i, key in enumerate(("points", "edges", "components")):
        number, noun = int(m.group(1 + 2 * i)), m.group(2 + 2 * i)
        wanted = NOUNS[key][plural_index(number)]
        check(noun == wanted, "%r: after %d the word is %r, not %r" % (text, number, wanted, noun))
        counts[key] = number
    groups = [[int(v) for v in g.split(", ")] for g in re.findall(r"\{([\d, ]*)\}", m.group(7))]
    n = counts["points"]
    check(len(groups) == counts["components"],
          "%r: %d components counted, %d listed" % (text, counts["components"], len(groups)))
    check(sorted(v for g in groups for v in g) == list(range(n)),
          "%r: the components do not split the vertices 0 to %d" % (text, n - 1))
    firsts = [g[0] for g in groups]
    check(all(g == sorted(g) for g in groups) and firsts == sorted(firsts),
          "%r: the vertices or the components are out of order" % text)
    # A graph with these components has at least a spanning tree in each and
    # at most every pair inside each.
    least = n - len(groups)
    most = sum(len(g) * (len(g) - 1) // 2 for g in groups)
    check(least <= counts["edges"] <= most,
          "%r: %d edges cannot join these components (%d to %d)"
          % (text, counts["edges"], least, most))
    counts["groups"] = groups
    return counts


EVENT_TYPES = ("object:property-change:accessible-description", "object:state-changed:focused")
Event = collections.namedtuple("Event", "type name role detail1 time")


class Reader:
    """The program's accessible tree, as a screen reader reaches it."""

    def __init__(self, desk):
        os.environ["DISPLAY"] = desk.display
        self.desk = desk
        self.app = None
        self.events = []
        # Listening from before the program starts: Qt's bridge sends only the
        # events that someone listens for, and learns of the listeners when it
        # connects.
        self.listener = lambda event: self.events.append(Event(
            event.type, event.source.name if event.source else None,
            event.source.getRole() if event.source else None, event.detail1, time.monotonic()))
        atspi().Registry.registerEventListener(self.listener, *EVENT_TYPES)

    def wait_for_application(self, timeout=30):
        def registered():
            self.pump()
            for app in atspi().Registry.getDesktop(0):
                if app is not None and app.name == PROGRAM_NAME:
                    return app
            return None

        self.app = self.desk.wait_for(registered, timeout, "%s never showed up in the AT-SPI "
                                      "registry" % PROGRAM_NAME, 0.1)

    def close(self):
        atspi().Registry.deregisterEventListener(self.listener, *EVENT_TYPES)

    @staticmethod
    def pump():
        """Delivers the events that have come in."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def find_all(self, role, name=None, under=None):
        found = []

        def walk(node):
            for child in node:
                if child is None:
                    continue
                if child.getRole() == role and (name is None or child.name == name):
                    found.append(child)
                walk(child)

        walk(under or self.app)
        return found

    def one(self, role, name, under=None):
        found = self.find_all(role, name, under)
        check(len(found) == 1, "%d objects with role %s named %r, not one; the tree:\n%s"
              % (len(found), role, name, self.dump()))
        return found[0]

    def dump(self):
        lines = []

        def walk(node, depth):
            for child in node:
                if child is not None:
                    lines.append("  " * depth + "%s %r %r"
                                 % (child.getRoleName(), child.name, child.description))
                    walk(child, depth + 1)

        walk(self.app, 0)
        return "\n".join(lines)

    def wait_for(self, predicate, timeout, message):
        def pumped():
            self.pump()
            return predicate()

        return Desktop.wait_for(pumped, timeout, message, 0.05)


def do_action(accessible, name):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check(name in names, "%r offers the actions %s, not %r" % (accessible.name, names, name))
    check(actions.doAction(names.index(name)),
          "%r refused the action %r" % (accessible.name, name))


def value_of(spin):
    value = spin.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement


def set_value(spin, value):
    spin.queryValue().currentValue = float(value)


def private_accessibility_bus(desk):
    """Has the session bus start at-spi2-core's accessibility bus for this
    desktop: with its display and runtime directory, so that its socket and
    the AT_SPI_BUS property on the root window are this test's alone, even
    with other tests running beside it."""
    require_tools(["dbus-update-activation-environment"])
    desk.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR", "HOME",
              "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"])


# -- owning the clipboard --------------------------------------------------------


class Clipboard:
    """The CLIPBOARD selection, owned by one xclip at a time."""

    def __init__(self, desk):
        require_tools(["xclip"])
        self.desk = desk
        self.owner = None

    def set(self, path):
        previous = self.owner
        self.owner = self.desk.spawn("xclip", ["xclip", "-quiet", "-selection", "clipboard",
                                               "-i", path])
        if previous is not None:
            # The old owner leaves once the new one has the selection and it has
            # finished any text it is still sending (to a program that lags behind
            # the keys and pastes late).
            self.desk.wait_for(lambda: previous.poll() is not None, 60,
                               "the clipboard did not change hands")
            self.desk.end(previous)
        self.desk.wait_for(lambda: "UTF8_STRING" in (self.desk.clipboard("TARGETS", 2) or ""),
                           60, "xclip never offered the text")


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise TestFailure("no VmRSS for process %d" % pid)


def maps_library(pid, name):
    with open("/proc/%d/maps" % pid) as f:
        return any(name in line for line in f)


def decode_net_wm_name(xprop_line):
    m = re.search(r'= "(.*)"\s*$', xprop_line, re.S)
    check(m is not None, "no string in %r" % xprop_line)
    return m.group(1).replace('\\"', '"').replace("\\\\", "\\")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run_named(tests, argv, program_kind="PROGRAM", how_to_build=None):
    """Runs the test named by argv[1] on the program argv[2]; returns the exit code."""
    script = os.path.basename(argv[0])
    if len(argv) != 3 or argv[1] not in tests:
        print("usage: %s {%s} %s" % (script, ",".join(tests), program_kind), file=sys.stderr)
        return 2
    if how_to_build and not os.path.isfile(argv[2]):
        print("FAIL %s: %s is missing: %s" % (argv[1], argv[2], how_to_build), file=sys.stderr)
        return 1
    started = time.monotonic()
    try:
        tests[argv[1]](os.path.abspath(argv[2]))
    except TestFailure as failure:
        print("FAIL %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    print("PASS %s (%.1f s)" % (argv[1], time.monotonic() - started))
    return 0
