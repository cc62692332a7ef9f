# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The Windows program under Wine: a fresh prefix on the desktop, and the
program in it seen from outside, frame and caption included."""

import os
import shutil
import subprocess

from .failure import TestFailure, check
from .layout import CAPTION, WINDOW_SIZE
from .scaled import ScaledProgram, scaled
from .uia_log import UiaLog


WINE = os.environ.get("CC_WINE", "/usr/lib/wine/wine64")
WINESERVER = os.path.join(os.path.dirname(WINE), "wineserver")


class WinePrefix:
    """A fresh Wine prefix inside the desktop's directory, removed with it.

    By default Wine keeps a copy of every window's pixels and serves an
    uncovered part from it, as Windows with desktop composition does. With
    draws_direct it draws straight to the X window (ClientSideGraphics=N),
    as Windows without composition does: an uncovered part of a window is
    then the program's to paint again, and Wine sends WM_PAINT for it.

    With uia, the folder of the test's UI Automation stand-in
    (tests/windows/uia): its uiautomationcore.dll goes into system32, where
    Qt loads it from, in place of Wine's, and writes what the program tells a
    screen reader to a log (UiaLog); uia_client() asks the window for its
    tree as a UI Automation client does first."""

    def __init__(self, desk, draws_direct=False, uia=None):
        self.desk = desk
        self.draws_direct = draws_direct
        self.uia = uia
        self.path = os.path.join(desk.dir, "wine")
        self.env = dict(desk.env, WINEPREFIX=self.path, WINEDEBUG="-all",
                        # No offer to download Mono or Gecko.
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.uia_log = None

    def __enter__(self):
        check(os.access(WINE, os.X_OK), "%s is missing: install the Debian package wine64" % WINE)
        try:
            self.wine("wineboot", "--init", timeout=240)
            if self.draws_direct:
                self.wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                          "ClientSideGraphics", "/d", "N", "/f")
            # The registry reaches the disk, and the next process, once the server is done.
            subprocess.run([WINESERVER, "--wait"], env=self.env, timeout=120, check=False)
            if self.uia is not None:
                self._install_uia_stand_in()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_exc):
        self.close()
        return False

    def _install_uia_stand_in(self):
        dll = os.path.join(self.uia, "uiautomationcore.dll")
        check(os.path.isfile(dll), "%s is missing: build the tests (target uia_stand_in)" % dll)
        # Wine's own builtin is a placeholder file there; the native one
        # replaces it for this prefix's processes only.
        shutil.copy(dll, os.path.join(self.path, "drive_c", "windows", "system32"))
        self.uia_log = UiaLog(os.path.join(self.desk.dir, "uia.log"))
        self.env["WINEDLLOVERRIDES"] += ";uiautomationcore=n"
        self.env["CC_UIA_LOG"] = windows_path(self.uia_log.path)

    def uia_client(self, invoke=None):
        """Sends the window its first WM_GETOBJECT for the root, as a UI
        Automation client does; the stand-in writes the tree it walked
        before this returns. With invoke, the stand-in also invokes the
        element of that name. Returns the log's record of the call."""
        seen = len(self.uia_log.records())
        args = [os.path.join(self.uia, "uia_client.exe")] + ([invoke] if invoke else [])
        self.wine(*args, timeout=60)
        calls = self.uia_log.calls("UiaReturnRawElementProvider", since=seen)
        check(calls and "tree" in calls[-1],
              "the window answered WM_GETOBJECT but Qt handed no provider to "
              "UiaReturnRawElementProvider (log: %s)" % self.uia_log.records()[seen:])
        return calls[-1]

    def wine(self, *args, timeout=60):
        result = subprocess.run([WINE, *args], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=timeout)
        check(result.returncode == 0, "wine %s failed (%d): %s" % (
            args[0], result.returncode, result.stderr.decode(errors="replace")[-2000:]))

    def close(self):
        subprocess.run([WINESERVER, "--kill"], env=self.env, timeout=60, check=False,
                       capture_output=True)


def windows_path(path):
    """A Unix path as the Windows program sees it: Wine's drive Z: is /."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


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
