# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""A private X desktop for driving the real program: Xvfb on a free display
and openbox as the window manager, with what the tests look at through it
(the window manager's view, the clipboard, the pixels).

Every process started here is ended when the Desktop closes, on every path:
normal return, assertion, exception, SIGTERM/SIGINT/SIGHUP from ctest, and
(through PR_SET_PDEATHSIG) the death of this Python process itself.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from .children import die_with_parent, install_signal_handlers
from .clipboard import ClipboardReading
from .failure import TestFailure, check, require_tools, wait_for
from .pixels import ScreenPixels
from .window_manager import WindowManagerView

# The screen of every desktop started from now on (scaled.use_screen_for changes it).
SCREEN = "1024x768x24"


class Desktop(WindowManagerView, ClipboardReading, ScreenPixels):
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
                                   preexec_fn=die_with_parent, **kwargs)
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
                                timeout=timeout, preexec_fn=die_with_parent)
        if check_rc and result.returncode != 0:
            raise TestFailure("%s failed (%d): %s" % (argv[0], result.returncode,
                                                      result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    # The same wait, as Desktop.wait_for.
    wait_for = staticmethod(wait_for)

    def xdotool(self, *args, timeout=60):
        return self.run(["xdotool", *[str(a) for a in args]], timeout=timeout)


def session(keep=None):
    return Desktop(keep_dir=keep)
