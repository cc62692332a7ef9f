# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""How a test fails: TestFailure and check, a wait that fails when its time
runs out, and a missing command named with the Debian package to install."""

import shutil
import time

# Debian packages that provide the commands the tests use.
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
    "weston": "weston",
    "weston-debug": "weston",
    "Xwayland": "xwayland",
    "orca": "orca",
    "dbus-update-activation-environment": "dbus-bin",
}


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


def wait_for(predicate, timeout, message, interval=0.05):
    """Polls predicate() until it returns something true, and returns it;
    fails with message once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure("%s (waited %g s)" % (message, timeout))
        time.sleep(interval)
