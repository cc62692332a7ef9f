# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The platform layer's folders include downwards only. From the top:
the window systems' folders (each fills the seams, and the page's may
use what is below), access/ (what a reader is told of the toolkit's
widgets), toolkit/ (the widgets), json/, and the seams at platform/'s
own top. A file may include a header of its own folder or of a lower
one; an include upwards, or between two window systems, fails with the
line that does it.

    python3 tests/style/check_layers.py [ROOT]
"""

import os
import re
import sys

# Rank of each folder: a file includes headers of folders of lower rank.
# The window systems share one rank, so none includes another's headers.
RANKS = {
    "linux": 4, "windows": 4, "web": 4, "qt": 4, "fallback": 4,
    "access": 3,
    "toolkit": 2,
    "json": 1,
    ".": 0,
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def headers_by_name(platform):
    found = {}
    for folder, _, files in os.walk(platform):
        for name in files:
            if name.endswith(".h"):
                found[name] = os.path.relpath(folder, platform)
    return found


def violations(platform):
    headers = headers_by_name(platform)
    for folder, _, files in sorted(os.walk(platform)):
        here = os.path.relpath(folder, platform)
        if here not in RANKS:
            yield "%s: a folder the layer's ranks do not name (tests/style/%s)" % (
                folder, os.path.basename(__file__))
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match or match.group(1) not in headers:
                        continue
                    there = headers[match.group(1)]
                    if there != here and RANKS[there] >= RANKS[here]:
                        yield "%s:%d: %s/ includes %s from %s/, which is not below it" % (
                            path, number, here, match.group(1), there)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = list(violations(os.path.join(root, "platform")))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
