# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Orca, the screen reader, run for a test: one Orca at a time on the
machine (OrcaTurn), its settings in a folder of the test's own, its speech
off or going to a speech server that says nothing, and what it says read
from its debug output (Orca). The desktop's Orca test and the page's use
it."""

import fcntl
import json
import os
import pty
import re
import select
import tempfile
import threading
import time
import tty

from .failure import TestFailure, check, require_tools, wait_for

WAIT = 20  # seconds for any one thing Orca is to say
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{[^{}]*\})?$")
NOTIFICATION = "notification."  # Orca's word before a notification's text


# How long the test waits for its turn: for another run of this test (from
# another build tree, say) to end, and then for any other Orca of the user,
# such as a screen reader someone started on the machine.
TURN_LIMIT = 120
OTHER_ORCA_LIMIT = 90


def orcas_running():
    """The processes called orca that belong to this user: {pid: command line}."""
    found = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % name) as f:
                if f.read().strip() != "orca" or os.stat("/proc/" + name).st_uid != os.getuid():
                    continue
            with open("/proc/%s/cmdline" % name, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # it has ended meanwhile
            continue
        found[int(name)] = command or "(no command line)"
    return found


def described(orcas):
    return ", ".join("pid %d (%s)" % (pid, command) for pid, command in sorted(orcas.items()))


def wait_for_any_exit(pids, timeout):
    """Returns once one of the processes has ended, or after `timeout` seconds."""
    handles = []
    try:
        for pid in pids:
            try:
                handles.append(os.pidfd_open(pid))
            except ProcessLookupError:  # ended already
                return
        select.select(handles, [], [], timeout)
    finally:
        for handle in handles:
            os.close(handle)


def wait_for_other_orcas(limit):
    """Waits until no Orca of this user runs; returns those waited for,
    {pid: command line}. Orca refuses to start beside another one."""
    waited = {}
    deadline = time.monotonic() + limit
    while True:
        others = orcas_running()
        if not others:
            return waited
        new = {pid: command for pid, command in others.items() if pid not in waited}
        if new:
            print("waiting up to %d s for another Orca of this user to end: %s"
                  % (limit, described(new)), flush=True)
        waited.update(others)
        remaining = deadline - time.monotonic()
        check(remaining > 0, "Orca runs only once for a user, and another one ran for all "
              "the %d s this test waited: %s" % (limit, described(others)))
        wait_for_any_exit(others, remaining)


class OrcaTurn:
    """This test's turn at Orca: a lock taken with its other runs on the
    machine, held until the test's Orca has ended, and then no other Orca of
    the user running."""

    def __init__(self, timeout=TURN_LIMIT, others_limit=OTHER_ORCA_LIMIT):
        path = os.path.join(tempfile.gettempdir(), "cc-orca-test-%d.lock" % os.getuid())
        self.file = open(path, "w")

        def locked():
            try:
                fcntl.flock(self.file, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return False
            return True

        try:
            wait_for(locked, timeout, "another run of this test held %s for %d s"
                     % (path, timeout), 0.2)
            started = time.monotonic()
            waited = wait_for_other_orcas(others_limit)
            if waited:
                print("waited %.1f s for %s to end"
                      % (time.monotonic() - started, described(waited)))
        except BaseException:
            self.close()
            raise

    def close(self):
        self.file.close()  # releases the lock


def write_speech_settings(folder, module):
    """Orca's settings in folder: speech through the speech server module,
    no key echo."""
    os.makedirs(folder, exist_ok=True)
    general = {"enableSpeech": True, "speechServerFactory": module,
               "speechServerInfo": None, "enableKeyEcho": False,
               "enableEchoByCharacter": False, "enableEchoByWord": False}
    settings = {"general": general,
                "profiles": {"default": {"profile": ["Default", "default"],
                                         "pronunciations": {}, "keybindings": {}}},
                "pronunciations": {}, "keybindings": {}}
    with open(os.path.join(folder, "user-settings.conf"), "w") as f:
        json.dump(settings, f)


class Orca:
    """Orca with speech off, writing its debug output to a terminal that the
    test reads: on a terminal Python writes it a line at a time, where a file
    would only fill once Orca had written several kilobytes.

    With silent_speech, a module that is a speech server saying nothing
    (its folder, its name), Orca's speech stays on and goes there: with
    speech off, Orca's debug output leaves out what it says through its
    message path (a web page's live regions, its modes), and a real
    synthesizer needs an audio device. Key echo is off then, as the lines
    of speech are what the program's controls make Orca say."""

    def __init__(self, desk, silent_speech=None):
        require_tools(["orca"])
        self.desk = desk
        self.debug = []  # every line of Orca's debug output so far
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # lines come through as written
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # Role names and key names in English, whatever the machine's locale.
        env = dict(desk.env, LC_ALL="C.UTF-8", LANGUAGE="C")
        preferences = os.path.join(desk.dir, "orca-preferences")
        speech = ["--disable", "speech"]
        if silent_speech:
            folder, module = silent_speech
            env["PYTHONPATH"] = folder
            write_speech_settings(preferences, module)
            speech = ["--enable", "speech"]
        self.process = desk.spawn("orca", [
            "orca", "--user-prefs", preferences, *speech, "--disable", "braille",
            "--debug-file", os.ttyname(self._slave)], env=env)
        self.wait_for(lambda: any("ORCA: Starting registry" in line for line in self.debug),
                      30, lambda: "Orca did not start:\n" + "\n".join(self.debug[-20:]))

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:  # the terminal is closed
                return
            if not chunk:
                return
            *lines, pending = (pending + chunk).split(b"\n")
            self.debug.extend(line.decode(errors="replace").rstrip("\r") for line in lines)

    def close(self):
        self.desk.end(self.process)
        os.close(self._slave)  # with Orca gone, the reader now reads the end
        self._reader.join(5)
        os.close(self._master)

    def utterances(self):
        """Everything Orca has said so far, in order."""
        found = []
        for line in list(self.debug):
            m = SPEECH.search(line)
            if m:
                found.append(m.group(1))
        return found

    def wait_for(self, predicate, timeout, message):
        """Waits for predicate(); message() tells, at the end of the wait,
        what went wrong."""
        def alive_and_true():
            check(self.process.poll() is None, "Orca exited (%s):\n%s"
                  % (self.process.returncode, self.desk.log("orca")))
            return predicate()

        try:
            return self.desk.wait_for(alive_and_true, timeout, "")
        except TestFailure as failure:
            raise TestFailure("%s %s" % (message(), failure)) from None

    def errors(self):
        return [line for line in self.debug if "ERROR: Could not process" in line]

    def caret_moves(self):
        """How many caret moves Orca has been told of, and how many of them
        it has presented."""
        lines = list(self.debug)
        told = sum(1 for line in lines if "Queueing object:text-caret-moved" in line)
        done = sum(1 for line in lines
                   if line.startswith("^^^^^ PROCESS OBJECT EVENT object:text-caret-moved"))
        return told, done
