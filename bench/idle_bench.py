#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The processor time of the program at rest, beside the stock window built
with the same Qt (bench/stock_window.cpp), on Linux (Xvfb and openbox) and
under Wine (the same, with a Wine prefix of its own).

    bench/idle_bench.py [--seconds 20] [--runs 3] [--linux BUILD] [--wine BUILD]
                        [--env NAME=VALUE]... [--program-only] [-- ARGS...]

BUILD is a build folder: `build/release` for Linux (ui/connected-components
and bench/stock/stock_window), `build/windows` for Wine (the same, .exe).
Without either option it measures both, from the repository's build folders.

Each run starts a desktop of its own, starts one of the two programs, waits
for its window and for the processor time to settle (the first paint, the
window manager's first requests), then reads its processor time (user and
system, summed over its threads, from /proc) and its context switches over
`--seconds` seconds at rest: the window open, the keyboard on OK, nothing
pressed, the pointer away from it. Under Wine it reads wineserver's too, the
process every Windows message goes through. The two programs run in turn,
each run on a new desktop. --env passes a variable to the programs (to turn a
candidate off, as QT_... settings do), ARGS are given to them.
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "support"))

from xdesk.desktop import session  # noqa: E402
from xdesk.layout import CAPTION  # noqa: E402
from xdesk.program import wait_until_idle  # noqa: E402
from xdesk.wine import WINE, WinePrefix  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
WINDOW_NAME = "^%s$" % CAPTION.replace(" ", "[ ]")


def process_times(pid):
    """(processor seconds, context switches) of the process, all its threads."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    seconds = (int(fields[11]) + int(fields[12])) / TICKS
    switches = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except OSError:  # the thread has ended
            pass
    return seconds, switches


def wineserver_pid(wine):
    """The wineserver of the prefix: the one whose WINEPREFIX is the prefix's."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.readlink("/proc/%s/exe" % entry)
            if not os.path.basename(exe).startswith("wineserver"):
                continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=%s" % wine.path).encode() in environ:
            return int(entry)
    return None


def measure(desk, process, seconds, helper=None):
    desk.wait_for_window(process, timeout=90, name=WINDOW_NAME)
    # The pointer away from the window: no hover, no tool tip.
    desk.xdotool("mousemove", 1000, 760)
    wait_until_idle(process.pid, quiet=2.0, share=0.2, timeout=60)
    before = process_times(process.pid)
    helper_before = process_times(helper) if helper else (0, 0)
    started = time.monotonic()
    time.sleep(seconds)
    after = process_times(process.pid)
    helper_after = process_times(helper) if helper else (0, 0)
    elapsed = time.monotonic() - started
    return {"share": (after[0] - before[0]) / elapsed,
            "switches": (after[1] - before[1]) / elapsed,
            "server": (helper_after[0] - helper_before[0]) / elapsed}


def run_linux(binary, seconds, env, args):
    with session() as desk:
        process = desk.spawn("program", [binary, *args], env=dict(desk.env, **env))
        return measure(desk, process, seconds)


def run_wine(exe, seconds, env, args):
    with session() as desk, WinePrefix(desk) as wine:
        process = desk.spawn("program", [WINE, exe, *args], env=dict(wine.env, **env))
        desk.wait_for_window(process, timeout=90, name=WINDOW_NAME)
        return measure(desk, process, seconds, helper=wineserver_pid(wine))


def report(title, results, wine):
    shares = [r["share"] for r in results]
    switches = [r["switches"] for r in results]
    line = "%-34s %6.3f %% (runs %s), %5.0f switches/s" % (
        title, 100 * statistics.median(shares), ", ".join("%.3f" % (100 * s) for s in shares),
        statistics.median(switches))
    if wine:
        line += ", wineserver %.3f %%" % (100 * statistics.median(r["server"] for r in results))
    print(line, flush=True)
    return statistics.median(shares)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--linux", metavar="BUILD")
    parser.add_argument("--wine", metavar="BUILD")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--program-only", action="store_true",
                        help="leave the stock window out")
    parser.add_argument("args", nargs="*")
    options = parser.parse_args(argv[1:])
    env = dict(item.split("=", 1) for item in options.env)
    targets = []
    if options.linux or not options.wine:
        build = options.linux or os.path.join(REPO, "build", "release")
        targets.append(("Linux", run_linux, os.path.join(build, "ui", "connected-components"),
                        os.path.join(build, "bench", "stock", "stock_window")))
    if options.wine or not options.linux:
        build = options.wine or os.path.join(REPO, "build", "windows")
        targets.append(("Wine", run_wine, os.path.join(build, "connected-components.exe"),
                        os.path.join(build, "bench", "stock", "stock_window.exe")))
    print("processor time at rest over %g s, the median of %d runs"
          % (options.seconds, options.runs))
    for name, run, program, stock in targets:
        kinds = [("program", program)] + ([] if options.program_only else [("stock", stock)])
        for _, path in kinds:
            if not os.path.isfile(path):
                print("%s is missing: build it first" % path, file=sys.stderr)
                return 1
        results = {kind: [] for kind, _ in kinds}
        for _ in range(options.runs):
            for kind, path in kinds:
                results[kind].append(run(path, options.seconds, env, options.args))
        medians = {kind: report("%s, %s" % (name, "the program" if kind == "program"
                                            else "the stock window"), results[kind],
                                name == "Wine")
                   for kind, _ in kinds}
        if "stock" in medians and medians["stock"] > 0:
            print("%-34s %6.1f x" % ("%s, program / stock" % name,
                                     medians["program"] / medians["stock"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
