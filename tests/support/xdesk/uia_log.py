# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What the Windows program tells a screen reader under Wine, as the test's
UI Automation stand-in (tests/windows/uia) logs it."""

import json
import time

from .failure import TestFailure


class UiaLog:
    """The UI Automation stand-in's log: one JSON object a line, each a call
    from the program (its name in "call") with its arguments, and, where the
    stand-in walked the program's provider tree, that tree."""

    def __init__(self, path):
        self.path = path

    def records(self):
        try:
            with open(self.path, encoding="utf-8") as log:
                lines = log.read().split("\n")
        except FileNotFoundError:
            return []
        # The last line may be one the program is still writing.
        return [json.loads(line) for line in lines[:-1] if line]

    def calls(self, name, since=0):
        return [r for r in self.records()[since:] if r["call"] == name]

    def wait_for(self, predicate, timeout, message):
        """Waits until predicate(records) is true, and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate(self.records())
            if value:
                return value
            if time.monotonic() > deadline:
                raise TestFailure(message() if callable(message) else message)
            time.sleep(0.05)
