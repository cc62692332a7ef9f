# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Hears the X server's bell: every XkbBellNotify event of a display, as a
client of libX11 (through ctypes, so no extra package is needed beyond
libx11-6, which Xvfb already brings)."""

import ctypes
import ctypes.util
import time

from .failure import TestFailure

_XKB_USE_CORE_KBD = 0x0100
_XKB_BELL_NOTIFY = 8
_XKB_BELL_NOTIFY_MASK = 1 << 8
_XKB_MAJOR, _XKB_MINOR = 1, 0


class _XkbAnyEvent(ctypes.Structure):
    # The head every XKB event shares (XkbAnyEvent in XKBlib.h).
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong),
                ("xkb_type", ctypes.c_int), ("device", ctypes.c_uint)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xkb", _XkbAnyEvent), ("pad", ctypes.c_long * 24)]


class BellListener:
    """Counts the bells rung on a display from the moment it is made."""

    def __init__(self, display):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self._x11 = ctypes.CDLL(name)
        self._x11.XkbOpenDisplay.restype = ctypes.c_void_p
        self._x11.XkbOpenDisplay.argtypes = [ctypes.c_char_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        self._x11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong,
                                              ctypes.c_ulong]
        self._x11.XPending.argtypes = [ctypes.c_void_p]
        self._x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
        self._x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        base, error, reason = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(_XKB_MAJOR), ctypes.c_int(_XKB_MINOR)
        self._display = self._x11.XkbOpenDisplay(display.encode(), ctypes.byref(base),
                                                 ctypes.byref(error), ctypes.byref(major),
                                                 ctypes.byref(minor), ctypes.byref(reason))
        if not self._display:
            raise TestFailure("cannot open %s with XKB (reason %d)" % (display, reason.value))
        self._base = base.value
        if not self._x11.XkbSelectEvents(self._display, _XKB_USE_CORE_KBD,
                                         _XKB_BELL_NOTIFY_MASK, _XKB_BELL_NOTIFY_MASK):
            raise TestFailure("the X server will not report its bell")
        self._x11.XSync(self._display, 0)
        self.count = 0

    def poll(self):
        """Takes in the bells reported so far; returns the count."""
        self._x11.XSync(self._display, 0)
        event = _XEvent()
        while self._x11.XPending(self._display):
            self._x11.XNextEvent(self._display, ctypes.byref(event))
            if event.type == self._base and event.xkb.xkb_type == _XKB_BELL_NOTIFY:
                self.count += 1
        return self.count

    def wait(self, count, timeout):
        """The count once it reaches `count`, or the count at the timeout."""
        deadline = time.monotonic() + timeout
        while self.poll() < count and time.monotonic() < deadline:
            time.sleep(0.02)
        return self.count

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None
