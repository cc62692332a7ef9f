"""A private X desktop for driving the real program: Xvfb on a free display,
openbox as the window manager, and helpers that look at windows and pixels
the way a person at the screen would (xprop, xwininfo, xdotool, import).

Every process started here is ended when the Desktop closes, on every path:
normal return, assertion, exception, SIGTERM/SIGINT/SIGHUP from ctest, and
(through PR_SET_PDEATHSIG) the death of this Python process itself.
"""

import ctypes
import os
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
        return tuple(self.data[i : i + 3])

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
            rows.append(self.data[i : i + 3 * w])
        return Image(w, h, b"".join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)


def parse_ppm(blob):
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields = []
    pos = 0
    while len(fields) < 4:
        while blob[pos : pos + 1].isspace():
            pos += 1
        if blob[pos : pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        start = pos
        while not blob[pos : pos + 1].isspace():
            pos += 1
        fields.append(blob[start:pos])
    pos += 1
    check(fields[0] == b"P6", "screenshot is not a binary PPM")
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    check(maxval == 255, "screenshot has %d levels per channel, not 256" % (maxval + 1))
    data = blob[pos : pos + 3 * width * height]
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
        self.wait_for(lambda: "window id #" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False),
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
        old = {s: signal.signal(s, signal.SIG_IGN) for s in (signal.SIGTERM, signal.SIGINT,
                                                              signal.SIGHUP)}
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

    def run(self, argv, timeout=30, check_rc=True, input=None):
        result = subprocess.run(argv, env=self.env, input=input, capture_output=True,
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
