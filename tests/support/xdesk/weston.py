# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""A Wayland desktop: Debian's weston on its headless backend, optionally with
Xwayland, and its scene graph (weston-debug, which needs weston --debug),
which says which windows weston shows, under which title and application
id, and of what size."""

import os
import re
import subprocess

from .desktop import Desktop
from .failure import TestFailure, check, require_tools

VIEW = re.compile(r"View \d+ \(role (?P<role>[^,]*), PID (?P<pid>\d+), surface ID \d+, "
                  r"(?P<what>.*), 0x[0-9a-f]+\):\n(?P<body>(?:\t\t.*\n)*)")
# Xwayland's windows carry no application id.
TOPLEVEL = re.compile(r"top-level window '(?P<title>.*)'(?: of (?P<app_id>\S+))?$")
OPAQUE = re.compile(r"\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")


def free_x_display():
    for number in range(700, 800):
        if not any(os.path.exists(p % number) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise TestFailure("no free X display number between 700 and 799")


def ensure_x_socket_dir():
    """Weston binds Xwayland's sockets in /tmp/.X11-unix but, unlike an X server, does not
    make the folder; on a machine where no X server has run yet it is missing."""
    path = "/tmp/.X11-unix"
    try:
        os.mkdir(path)
        os.chmod(path, 0o1777)
    except FileExistsError:
        pass


class Weston:
    """A headless weston, optionally with Xwayland, and the program on it."""

    def __init__(self, xwayland):
        require_tools(["weston", "weston-debug"] + (["Xwayland"] if xwayland else []))
        # The Desktop's private folders and process bookkeeping, without its Xvfb.
        self.desk = Desktop()
        self.env = self.desk._base_env()
        self.env["WAYLAND_DISPLAY"] = "wayland-cc"
        self.log_path = os.path.join(self.desk.dir, "weston-own.log")
        argv = ["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                "--height=768", "--idle-time=0", "--debug", "--socket=wayland-cc",
                "--log=" + self.log_path]
        if xwayland:
            argv.append("--xwayland")
            ensure_x_socket_dir()
        self.desk.spawn("weston", argv, env=self.env)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "wayland-cc")
        self.desk.wait_for(lambda: os.path.exists(socket) or self._died(), 20,
                           "weston made no socket:\n" + self._log())
        check(not self._died(), "weston exited at start:\n" + self._log())
        if xwayland:
            # Weston listens on an X display of its own and starts Xwayland on the first client.
            found = self.desk.wait_for(
                lambda: re.search(r"xserver listening on display (:\d+)", self._log()), 20,
                "weston did not start listening for X clients:\n" + self._log())
            self.env["DISPLAY"] = found.group(1)
        self.desk.env = self.env

    def _died(self):
        return any(p.poll() is not None for n, p in self.desk.processes if n == "weston")

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.desk.close()
        return False

    def scene_graph(self):
        out = os.path.join(self.desk.dir, "scene-graph.txt")
        subprocess.run(["weston-debug", "-o", out, "scene-graph"], env=self.env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=10, check=True)
        with open(out, encoding="utf-8", errors="replace") as f:
            return f.read()

    def views_of(self, pid):
        return [m for m in VIEW.finditer(self.scene_graph()) if int(m.group("pid")) == pid]
