#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The program's command line, run as a process.

    command_line_test.py PROGRAM VERSION

--help and --version, in every form a Qt program takes them (-help, -h, -?,
-version, -v), must answer without a display and exit 0, and --help's text is
read whole; Qt's own options, each in the forms users type, must reach Qt in a
form Qt reads, or be refused; any other argument must be named in a message on
standard error with exit code 2. Without a display for what the user asked for,
the program's own message and exit code 1, never Qt's abort. On an Xvfb named
by -display alone (DISPLAY unset) the window must open there, by the last of
two -display, and Qt must read the options written with "=" (the window's
title, name and place).
"""

import os
import queue
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesk.layout import PROGRAM_NAME as NAME  # noqa: E402

HELP = """\
Usage: {name} [options]
Shows how the connected components of a random graph are found: a window
that draws a new random graph at every OK. Beside the options below,
the program takes Qt's own, such as -platform NAME.

Options:
  -h, --help, -?  Displays this help.
  -v, --version   Displays version information.
"""

NO_DISPLAY = ("There is no display to open the window on: start the program from a desktop "
              "session, or on a virtual display with \"xvfb-run -a connected-components\".")
SEE_HELP = ("The program takes no arguments but --help and --version, beside Qt's own options; "
            "see '%s --help'." % NAME)

# Qt 6's options with a value (QCoreApplication, QGuiApplication, QApplication
# and the X11 platform's), each with a value Qt takes without complaint.
QT_OPTIONS_WITH_VALUE = [
    ("platform", "offscreen"), ("platformpluginpath", "/nonexistent"),
    ("platformtheme", "none"), ("plugin", "none"), ("qmljsdebugger", "port:1"),
    ("qwindowgeometry", "100x100+0+0"), ("qwindowicon", "none"), ("qwindowtitle", "Probe"),
    ("session", "probe"), ("style", "fusion"), ("stylesheet", "/nonexistent.qss"),
    ("display", ":0"), ("name", "probe"), ("visual", "0x21"), ("geometry", "100x100"),
    ("title", "Probe"), ("icon", "none"),
]
QT_FLAGS = ["reverse", "widgetcount", "testability", "nograb", "dograb", "qdevel", "qdebug"]
# X11 options of Qt 4 and 5 that Qt 6 no longer reads.
OLDER_QT_OPTIONS = ["sync", "fn", "font", "bg", "background", "fg", "foreground", "btn",
                    "button", "im", "inputstyle", "cmap", "ncols", "graphicssystem"]

PLUGIN_LOADED = re.compile(r'Successfully loaded Qt platform plugin "([^"]+)"')
# A top-level window of the program in xwininfo's tree: title, WM_CLASS, then
# where it is on the screen (no window manager here to frame it).
PROGRAM_WINDOW = re.compile(r'^\s*0x[0-9a-f]+ "(.*)": \("([^"]*)" "%s"\)\s+\d+x\d+[-+]\d+[-+]\d+'
                            r'\s+\+(-?\d+)\+(-?\d+)' % re.escape(NAME))


class Failure(Exception):
    pass


def base_env(runtime_dir):
    """Nothing of the caller's displays or platform choice."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                        "XDG_SESSION_TYPE", "XAUTHORITY", "QT_LOGGING_RULES")}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    return env


def run(binary, arguments, env):
    result = subprocess.run([binary, *arguments], env=env, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=30)
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def same_text(expected):
    """Every line compared, so that a missing or extra line is named."""
    def checker(text):
        want, got = expected.splitlines(), text.splitlines()
        for number, (w, g) in enumerate(zip(want, got), 1):
            if w != g:
                return ["line %d is %r, not %r" % (number, g, w)]
        if len(got) != len(want) or not text.endswith("\n"):
            return ["%d lines, not %d" % (len(got), len(want))]
        return []
    return checker


def refused(reason):
    return same_text("%s: %s\n%s\n" % (NAME, reason, SEE_HELP))


def refused_platform(reason, see_help=True):
    """A platform list refused for `reason`, then the plugins there are: a list that
    must hold offscreen and xcb, which every Debian Qt has; then where the help is,
    unless the list came from the environment."""
    pattern = re.compile(re.escape("%s: %s; the plugins there are: " % (NAME, reason)) +
                         r"([^\n]+)\.\n" + (re.escape(SEE_HELP) + r"\n" if see_help else ""))

    def checker(text):
        match = pattern.fullmatch(text)
        if not match:
            return ["not %r and the plugins there are" % ("%s: %s" % (NAME, reason))]
        named = match.group(1).split(", ")
        return ["the plugins there are, %s, lack %s" % (named, plugin)
                for plugin in ("offscreen", "xcb") if plugin not in named]
    return checker


def ends_refused(reason):
    """Qt's own lines, then the refusal."""
    def checker(text):
        want = "%s: %s\n%s\n" % (NAME, reason, SEE_HELP)
        return [] if text.endswith(want) else ["does not end in %r" % want]
    return checker


def answer_cases(version, live):
    """(arguments, exit code, check of stdout, check of stderr); None: must be empty."""
    answers_help = (0, same_text(HELP.format(name=NAME)), None)
    answers_version = (0, same_text("%s %s\n" % (NAME, version)), None)
    cases = [(["--help"], *answers_help), (["-help"], *answers_help), (["-h"], *answers_help),
             (["-?"], *answers_help), (["--version"], *answers_version),
             (["-version"], *answers_version), (["-v"], *answers_version)]
    # Qt's own options are Qt's business in every form: with one dash or two,
    # the value apart or after "=". A value after "=" is the option's own: the
    # next argument is not taken with it.
    for option, value in QT_OPTIONS_WITH_VALUE:
        for form in (["-" + option, value], ["--" + option, value],
                     ["-%s=%s" % (option, value)], ["--%s=%s" % (option, value)]):
            cases.append((form + ["--version"], *answers_version))
        cases.append((["-%s=%s" % (option, value), "-help"], *answers_help))
        cases.append((["--%s=%s" % (option, value), "stray"], 2, None,
                      refused("Unexpected argument 'stray'.")))
        cases.append((["--version", "-" + option], 2, None,
                      refused("Qt's option '-%s' needs a value." % option)))
        cases.append((["--version", "--" + option], 2, None,
                      refused("Qt's option '--%s' needs a value." % option)))
    for flag in QT_FLAGS:
        cases.append((["-" + flag, "--version"], *answers_version))
        cases.append((["--" + flag, "-h"], *answers_help))
        cases.append((["--%s=1" % flag, "--version"], 2, None,
                      refused("Qt's option '--%s' takes no value." % flag)))
    for option in OLDER_QT_OPTIONS:
        cases.append((["-" + option, "--version"], 2, None,
                      refused("Unknown option '-%s': older Qt versions took it, Qt 6 does "
                              "not." % option)))
    cases += [
        (["-style=fusion", "-reverse", "--version"], *answers_version),
        (["-platform", "offscreen", "stray"], 2, None, refused("Unexpected argument 'stray'.")),
        (["-style=fusion", "stray"], 2, None, refused("Unexpected argument 'stray'.")),
        (["--frobnicate"], 2, None, refused("Unknown option 'frobnicate'.")),
        (["-x"], 2, None, refused("Unknown option 'x'.")),
        (["-hv"], 2, None, refused("Unknown option 'hv'.")),
        (["--help-all"], 2, None, refused("Unknown option 'help-all'.")),
        (["-help-all"], 2, None, refused("Unknown option 'help-all'.")),
        (["stray"], 2, None, refused("Unexpected argument 'stray'.")),
        (["--version", "stray"], 2, None, refused("Unexpected argument 'stray'.")),
        (["--help", "--frobnicate"], 2, None, refused("Unknown option 'frobnicate'.")),
        (["--", "-v"], 2, None, refused("Unexpected argument '-v'.")),
        (["--", "-platform", "offscreen"], 2, None, refused("Unexpected argument '-platform'.")),
    ]
    # A value in an argument of its own that Qt would read as an option of
    # its own, before its option's reader or where there is none.
    for arguments, option, value in [
            (["--geometry=-platform", "--qwindowtitle=x"], "--geometry", "-platform"),
            (["--title=-reverse"], "--title", "-reverse"),
            (["--visual=--title", "--name=x"], "--visual", "--title"),
            (["-qwindowtitle", "-stylesheet=x"], "-qwindowtitle", "-stylesheet=x"),
            (["-display", "--nograb"], "-display", "--nograb"),
            (["--platformtheme", "-qmljsdebugger=port:1"], "--platformtheme",
             "-qmljsdebugger=port:1")]:
        cases.append((arguments + ["--version"], 2, None, refused(
            "Qt's option '%s' cannot take the value '%s': Qt would read it as an option of its "
            "own." % (option, value))))
    # Those Qt reads whole after "=" take any value; a value that only
    # starts with a dash is no option.
    for arguments in (["--style=-reverse"], ["-stylesheet", "-platform"],
                      ["-qmljsdebugger", "--title"], ["-qwindowgeometry", "-0-0"],
                      ["--title=-Probe"], ["-platform", "nosuch"]):
        cases.append((arguments + ["--version"], *answers_version))
    # What Qt would crash or abort on though the display is there.
    cases += [
        (["-display", live, "-visual", "0xffffff"], 2, None, refused(
            "Qt's option '-visual' names 0xffffff, which is no visual of the X display %s's "
            "screen." % live)),
        (["-platform", "linuxfb:fb=/nonexistent"], 2, None, ends_refused(
            "Qt could not start: Cannot create window: no screens available")),
    ]
    # A -platform that names no plugin there is: Qt would abort.
    for arguments, option in ((["--platform="], "--platform"), (["-platform", ""], "-platform"),
                              (["-platform", ";"], "-platform"), (["-platform", ":;"], "-platform"),
                              (["--platform=offscreen", "--platform="], "--platform")):
        cases.append((arguments, 2, None, refused_platform(
            "Qt's option '%s' names no platform plugin" % option)))
    # Qt tries the names of a list in turn, passing over those not there: a
    # list is refused only when none is there.
    for arguments, named in ((["-platform", "nosuch"], "'nosuch', which is no"),
                             (["-platform", " offscreen"], "' offscreen', which is no"),
                             (["--platform=nosuch;NOSUCH:x"], "'nosuch', which is no"),
                             (["-platform", "no,such"], "'no,such', which is no"),
                             (["-platform", "nosuch:x;Other:y"],
                              "'nosuch', 'other', none of which is a")):
        cases.append((arguments, 2, None, refused_platform(
            "Qt's option '%s' names %s platform plugin there is"
            % (arguments[0].split("=")[0], named))))
    return cases


def variable_cases(version):
    """As answer_cases, each case after the variables it sets: Qt takes its
    platform from QT_QPA_PLATFORM when no -platform is given."""
    refused_variable = (lambda reason: refused_platform(
        "QT_QPA_PLATFORM names %s" % reason, see_help=False))
    return [
        ({"QT_QPA_PLATFORM": "nosuch"}, [], 2, None,
         refused_variable("'nosuch', which is no platform plugin there is")),
        ({"QT_QPA_PLATFORM": "nosuch;other:x"}, [], 2, None,
         refused_variable("'nosuch', 'other', none of which is a platform plugin there is")),
        ({"QT_QPA_PLATFORM": ";:"}, [], 2, None, refused_variable("no platform plugin")),
        # The help and the version start no platform; a -platform goes before it.
        ({"QT_QPA_PLATFORM": "nosuch"}, ["--version"], 0,
         same_text("%s %s\n" % (NAME, version)), None),
        ({"QT_QPA_PLATFORM": "offscreen"}, ["-platform", "nosuch"], 2, None, refused_platform(
            "Qt's option '-platform' names 'nosuch', which is no platform plugin there is")),
    ]


def no_display_cases(live, dead, runtime_dir):
    """(environment, arguments, the lines after the no-display message): exit code 1."""
    gone = os.path.join(runtime_dir, "cc-no-such-wayland")
    no_x = "DISPLAY is not set and no -display is given."
    cases = [({}, [], [])]
    for form in (["-platform", "xcb"], ["--platform", "xcb"], ["-platform=xcb"],
                 ["--platform=xcb"]):
        cases.append(({"WAYLAND_DISPLAY": "cc-no-such-wayland"}, form,
                      ["X11 (-platform xcb): " + no_x]))
    # Qt reads a plugin's name less the case and empty parts.
    for form in (["-platform", "XCB"], ["-platform", ":xcb"], ["-platform", ";xcb:"]):
        cases.append(({"WAYLAND_DISPLAY": "cc-no-such-wayland"}, form,
                      ["X11 (-platform %s): %s" % (form[1], no_x)]))
    for form in (["-platform", "wayland"], ["--platform=wayland"]):
        cases.append(({"DISPLAY": live}, form,
                      ["Wayland (-platform wayland): WAYLAND_DISPLAY is not set."]))
    cases += [
        ({"DISPLAY": live, "QT_QPA_PLATFORM": "wayland"}, [],
         ["Wayland (QT_QPA_PLATFORM=wayland): WAYLAND_DISPLAY is not set."]),
        ({"DISPLAY": live, "WAYLAND_DISPLAY": "cc-no-such-wayland"}, ["-platform", "wayland"],
         ["Wayland (-platform wayland): the Wayland display cc-no-such-wayland is not there "
          "(no socket %s)." % gone]),
        ({}, ["-platform", "xcb;wayland"],
         ["X11 (-platform xcb;wayland): " + no_x,
          "Wayland (-platform xcb;wayland): WAYLAND_DISPLAY is not set."]),
        # A name that is no plugin there is Qt passes over.
        ({}, ["--platform=nosuch;xcb"], ["X11 (-platform nosuch;xcb): " + no_x]),
        ({"QT_QPA_PLATFORM": "xcb;nosuch"}, [],
         ["X11 (QT_QPA_PLATFORM=xcb;nosuch): " + no_x]),
        ({}, ["-display", dead], ["X11: the X display %s does not answer." % dead]),
        ({}, ["-display", "nonsense"], ["X11: nonsense is not an X display's name."]),
        ({"DISPLAY": dead}, [], ["X11: the X display %s does not answer." % dead]),
        ({"DISPLAY": live}, ["--display=" + dead],
         ["X11: the X display %s does not answer." % dead]),
        # Of two, Qt takes the last.
        ({}, ["-display", live, "-display", dead],
         ["X11: the X display %s does not answer." % dead]),
        ({"WAYLAND_DISPLAY": "cc-no-such-wayland"}, ["-platform", "xcb", "--display=" + dead],
         ["X11 (-platform xcb): the X display %s does not answer." % dead]),
    ]
    return cases


def open_cases(live, dead):
    """(environment, arguments, Qt's platform, the window or None): the window as
    (WM_CLASS instance, title or None, (x, y) on the screen or None)."""
    window = (NAME, None, None)
    at = (NAME, None, (40, 50))
    return [
        ({}, ["-display", live], "xcb", window),
        ({}, ["--display", live], "xcb", window),
        ({}, ["-display=" + live], "xcb", window),
        ({}, ["--display=" + live], "xcb", window),
        ({}, ["--platform=xcb", "--display=" + live], "xcb", window),
        # An X display named on the command line goes before Wayland.
        ({"WAYLAND_DISPLAY": "cc-no-such-wayland"}, ["-display", live], "xcb", window),
        # Qt takes the last of an option given twice.
        ({}, ["-display", dead, "-display", live], "xcb", window),
        ({}, ["--display=" + dead, "--display=" + live], "xcb", window),
        ({}, ["-display", live, "-qwindowtitle", "Probe"], "xcb", (NAME, "Probe", None)),
        ({}, ["--display=" + live, "--qwindowtitle=Probe"], "xcb", (NAME, "Probe", None)),
        ({}, ["-display", live, "-title=Probe"], "xcb", (NAME, "Probe", None)),
        # A value that starts with a dash reaches its option, and one that Qt
        # reads whole after "=" is handed so.
        ({}, ["-display", live, "-qwindowtitle", "-Probe"], "xcb", (NAME, "-Probe", None)),
        ({}, ["-display", live, "--qwindowtitle=Probe", "--stylesheet=-qwindowtitle",
              "--qwindowicon=x"], "xcb", (NAME, "Probe", None)),
        ({}, ["-display", live, "--name=probe"], "xcb", ("probe", None, None)),
        # Where the window opens, in each form the options are written.
        ({}, ["-display", live, "-qwindowgeometry", "+40+50"], "xcb", at),
        ({}, ["-display", live, "--qwindowgeometry=+40+50"], "xcb", at),
        ({}, ["-display", live, "-qwindowgeometry=+40+50"], "xcb", at),
        ({}, ["-display", live, "-geometry", "+40+50"], "xcb", at),
        ({}, ["-display", live, "-geometry=+40+50"], "xcb", at),
        ({}, ["-display", live, "--geometry=+40+50"], "xcb", at),
        ({"DISPLAY": live}, ["-platform", "offscreen"], "offscreen", None),
        ({"DISPLAY": live}, ["--platform=offscreen"], "offscreen", None),
        ({"DISPLAY": live}, ["-platform=offscreen"], "offscreen", None),
        ({}, ["-platform", "offscreen"], "offscreen", None),
        # Qt tries the platforms of a list in turn.
        ({}, ["-platform", "xcb;offscreen"], "offscreen", None),
        ({}, ["-platform", "nosuch;offscreen"], "offscreen", None),
        ({"QT_QPA_PLATFORM": "nosuch;offscreen"}, [], "offscreen", None),
        ({"QT_QPA_PLATFORM": "nosuch"}, ["-platform", "offscreen"], "offscreen", None),
    ]


def start_xvfb(env):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "640x480x24", "-nolisten", "tcp", "-noreset"],
                              env=env, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    try:
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or server.poll() is not None:
                server.kill()
                raise Failure("Xvfb reported no display")
            if select.select([read_end], [], [], remaining)[0]:
                chunk = os.read(read_end, 16)
                if not chunk:
                    server.kill()
                    raise Failure("Xvfb exited before it reported a display")
                number += chunk
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


def unused_x_display():
    for number in range(900, 1000):
        if not any(os.path.exists(p % number) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise Failure("no unused X display number in 900-999")


def check_answers(binary, version, env, live):
    failures = 0
    cases = [({}, *case) for case in answer_cases(version, live)] + variable_cases(version)
    for extra, arguments, code, check_out, check_err in cases:
        rc, out, err = run(binary, arguments, {**env, **extra})
        problems = [] if rc == code else ["exit code %d, not %d" % (rc, code)]
        for stream, text, checker in (("stdout", out, check_out), ("stderr", err, check_err)):
            if checker is None:
                if text:
                    problems.append("%s is not empty" % stream)
            else:
                problems += ["%s: %s" % (stream, p) for p in checker(text)]
        shown = " ".join(["%s=%s" % item for item in extra.items()] + arguments)
        if problems:
            failures += 1
            print("FAIL %s: %s\n--- stdout:\n%s--- stderr:\n%s"
                  % (shown, "; ".join(problems), out, err), file=sys.stderr)
        else:
            print("ok   %-50s exit %d" % (shown, rc))
    return failures, len(cases)


def check_no_display(binary, env, live, dead, runtime_dir):
    failures = 0
    cases = no_display_cases(live, dead, runtime_dir)
    for extra, arguments, lines in cases:
        rc, out, err = run(binary, arguments, {**env, **extra})
        problems = [] if rc == 1 else ["exit code %d, not 1" % rc]
        problems += ["stderr: " + p for p in same_text("\n".join([NO_DISPLAY] + lines) + "\n")(err)]
        if out:
            problems.append("stdout is not empty")
        shown = " ".join("%s=%s" % item for item in extra.items()) + " " + " ".join(arguments)
        if problems:
            failures += 1
            print("FAIL %s: %s\n--- stderr:\n%s" % (shown, "; ".join(problems), err),
                  file=sys.stderr)
        else:
            print("ok   %-50s exit 1, no display" % shown)
    return failures, len(cases)


def program_windows(display, env):
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-tree"], env=env,
                          capture_output=True, timeout=30).stdout.decode(errors="replace")
    return [match.groups() for match in map(PROGRAM_WINDOW.match, tree.splitlines()) if match]


def opens(binary, env, arguments, live, platform, window):
    """Problems with the program's start on `platform`, and its window on `live`."""
    env = {**env, "QT_LOGGING_RULES": "qt.qpa.plugin=true"}
    process = subprocess.Popen([binary, *arguments], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    lines = queue.Queue()

    def pump():
        for line in process.stderr:
            lines.put(line.decode(errors="replace"))
        lines.put(None)

    threading.Thread(target=pump, daemon=True).start()
    deadline = time.monotonic() + 40
    told = []
    try:
        loaded = None
        while loaded is None:
            try:
                line = lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return ["no platform loaded in 40 s"], told
            if line is None:
                return ["ended with exit code %s before a platform loaded"
                        % process.wait(timeout=10)], told
            told.append(line)
            match = PLUGIN_LOADED.search(line)
            loaded = match.group(1) if match else None
        if loaded != platform:
            return ["Qt opened the platform %s, not %s" % (loaded, platform)], told
        if window is None:
            return [], told
        instance, title, where = window
        # Qt gives the window the title asked for only after it made the window.
        while True:
            if process.poll() is not None:
                return ["ended with exit code %d before its window showed" % process.returncode],\
                    told
            shown = [(t, (int(x), int(y))) for t, i, x, y in program_windows(live, env)
                     if i == instance]
            if shown and all(title in (None, t) and where in (None, xy) for t, xy in shown):
                return [], told
            if time.monotonic() > deadline:
                if shown:
                    wanted = [] if title is None else ["titled %r" % title]
                    wanted += [] if where is None else ["at %s" % (where,)]
                    return ["the window is titled %r at %s, not %s"
                            % (*shown[0], " ".join(wanted))], told
                return ["no window of instance %s on %s in 40 s" % (instance, live)], told
            time.sleep(0.1)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def check_opens(binary, env, live, dead):
    failures = 0
    cases = open_cases(live, dead)
    for extra, arguments, platform, window in cases:
        problems, told = opens(binary, {**env, **extra}, arguments, live, platform, window)
        shown = " ".join("%s=%s" % item for item in extra.items()) + " " + " ".join(arguments)
        if problems:
            failures += 1
            print("FAIL %s: %s\n--- stderr:\n%s" % (shown, "; ".join(problems), "".join(told)),
                  file=sys.stderr)
        else:
            print("ok   %-50s opens on %s" % (shown, platform))
    return failures, len(cases)


def main(argv):
    if len(argv) != 3:
        print("usage: command_line_test.py PROGRAM VERSION", file=sys.stderr)
        return 2
    missing = [tool for tool, package in (("Xvfb", "xvfb"), ("xwininfo", "x11-utils"))
               if shutil.which(tool) is None]
    if missing:
        print("FAIL: %s not found (Debian packages xvfb, x11-utils)" % ", ".join(missing),
              file=sys.stderr)
        return 1
    binary, version = os.path.abspath(argv[1]), argv[2]
    runtime_dir = tempfile.mkdtemp(prefix="cc-command-line-")
    os.chmod(runtime_dir, 0o700)
    env = base_env(runtime_dir)
    server = None
    try:
        server, live = start_xvfb(env)
        dead = unused_x_display()
        results = [check_answers(binary, version, env, live),
                   check_no_display(binary, env, live, dead, runtime_dir),
                   check_opens(binary, env, live, dead)]
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)
    failures = sum(f for f, _ in results)
    print("%d of %d cases failed" % (failures, sum(n for _, n in results)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
