# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""Runs one named test of a test file, as ctest calls it."""

import os
import sys
import time

from .failure import TestFailure


def run_named(tests, argv, program_kind="PROGRAM", how_to_build=None):
    """Runs the test named by argv[1] on the program argv[2]; returns the exit code."""
    script = os.path.basename(argv[0])
    if len(argv) != 3 or argv[1] not in tests:
        print("usage: %s {%s} %s" % (script, ",".join(tests), program_kind), file=sys.stderr)
        return 2
    if how_to_build and not os.path.isfile(argv[2]):
        print("FAIL %s: %s is missing: %s" % (argv[1], argv[2], how_to_build), file=sys.stderr)
        return 1
    started = time.monotonic()
    try:
        tests[argv[1]](os.path.abspath(argv[2]))
    except TestFailure as failure:
        print("FAIL %s: %s" % (argv[1], failure), file=sys.stderr)
        return 1
    print("PASS %s (%.1f s)" % (argv[1], time.monotonic() - started))
    return 0
