# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What a window asks of the window manager and what task bars read, as
xprop and xwininfo show them: names, size hints, the icon, _NET_WM_STATE,
the Motif hints and the root window's lists."""

import re

from .failure import check


class WindowManagerView:
    """The windows part of a Desktop: needs its env, run() and wait_for()."""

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


def decode_net_wm_name(xprop_line):
    m = re.search(r'= "(.*)"\s*$', xprop_line, re.S)
    check(m is not None, "no string in %r" % xprop_line)
    return m.group(1).replace('\\"', '"').replace("\\\\", "\\")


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
