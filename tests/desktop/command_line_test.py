#!/usr/bin/env python3
"""The program's command line, run as a process with no display at all.

    command_line_test.py PROGRAM VERSION

--help and --version must answer without a display and exit 0; any other
argument must be named in a message on standard error with exit code 2;
Qt's own options must pass through untouched.
"""

import os
import subprocess
import sys

from xdesk.layout import PROGRAM_NAME as NAME


def run(binary, arguments):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([binary, *arguments], env=env, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=20)
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def help_text(out):
    lines = out.splitlines()
    problems = []
    if not lines or lines[0] != "Usage: %s [options]" % NAME:
        problems.append("the first line is not the usage line")
    for option in ("-h, --help", "-v, --version"):
        if not any(line.strip().startswith(option) for line in lines):
            problems.append("no line for %s" % option)
    return problems


def version_text(version):
    def checker(out):
        return [] if out == "%s %s\n" % (NAME, version) else ["not \"%s %s\"" % (NAME, version)]
    return checker


def refusal_naming(word):
    def checker(err):
        first = err.splitlines()[0] if err else ""
        problems = []
        if not first.startswith(NAME + ": "):
            problems.append("the message does not start with the program's name")
        if "'%s'" % word not in first:
            problems.append("the message does not name '%s'" % word)
        if "--help" not in err:
            problems.append("the message does not point to --help")
        return problems
    return checker


def cases(version):
    """(arguments, exit code, check of stdout, check of stderr); None: must be empty."""
    answers_help = (0, help_text, None)
    answers_version = (0, version_text(version), None)
    return [
        (["--help"], *answers_help),
        (["-h"], *answers_help),
        (["-?"], *answers_help),
        (["--version"], *answers_version),
        (["-v"], *answers_version),
        # Qt's own options, with the value apart or after "=", are Qt's business.
        (["-platform", "offscreen", "--version"], *answers_version),
        (["--platform", "offscreen", "-h"], *answers_help),
        (["-style=fusion", "-reverse", "--version"], *answers_version),
        # A value after "=" is the option's own: the next argument is not taken with it.
        (["-style=fusion", "--version"], *answers_version),
        (["--style=fusion", "-h"], *answers_help),
        (["-style=fusion", "stray"], 2, None, refusal_naming("stray")),
        (["--platform=offscreen", "stray"], 2, None, refusal_naming("stray")),
        (["--frobnicate"], 2, None, refusal_naming("frobnicate")),
        (["-x"], 2, None, refusal_naming("x")),
        (["--help-all"], 2, None, refusal_naming("help-all")),
        (["stray"], 2, None, refusal_naming("stray")),
        (["--version", "stray"], 2, None, refusal_naming("stray")),
        (["--help", "--frobnicate"], 2, None, refusal_naming("frobnicate")),
        (["-platform", "offscreen", "stray"], 2, None, refusal_naming("stray")),
        (["--", "-v"], 2, None, refusal_naming("-v")),
    ]


def main(argv):
    if len(argv) != 3:
        print("usage: command_line_test.py PROGRAM VERSION", file=sys.stderr)
        return 2
    binary, version = os.path.abspath(argv[1]), argv[2]
    failures = 0
    helps = set()
    for arguments, code, check_out, check_err in cases(version):
        rc, out, err = run(binary, arguments)
        problems = []
        if rc != code:
            problems.append("exit code %d, not %d" % (rc, code))
        for stream, text, checker in (("stdout", out, check_out), ("stderr", err, check_err)):
            if checker is None:
                if text:
                    problems.append("%s is not empty" % stream)
            else:
                problems += ["%s: %s" % (stream, p) for p in checker(text)]
        if check_out is help_text:
            helps.add(out)
        shown = " ".join(arguments)
        if problems:
            failures += 1
            print("FAIL %s: %s\n--- stdout:\n%s--- stderr:\n%s"
                  % (shown, "; ".join(problems), out, err), file=sys.stderr)
        else:
            print("ok   %-40s exit %d" % (shown, rc))
    # Qt's options alone leave the window to open: on the offscreen platform
    # the program then runs until it is stopped.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    process = subprocess.Popen([binary, "-platform", "offscreen"], env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    try:
        out, _ = process.communicate(timeout=3)
        failures += 1
        print("FAIL -platform offscreen: ended with exit code %d instead of opening the "
              "window:\n%s" % (process.returncode, out.decode(errors="replace")), file=sys.stderr)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        print("ok   %-40s still running after 3 s" % "-platform offscreen")
    if len(helps) > 1:
        failures += 1
        print("FAIL: -h, -? and --help print different texts", file=sys.stderr)
    print("%d of %d cases failed" % (failures, len(cases(version))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
