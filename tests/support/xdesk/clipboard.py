# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The CLIPBOARD selection, read and owned through xclip."""

import subprocess

from .children import die_with_parent
from .failure import require_tools


class ClipboardReading:
    """The clipboard part of a Desktop: needs its env."""

    def clipboard(self, target=None, timeout=10):
        """The text of the CLIPBOARD selection (or what it holds as `target`),
        or None when nobody offers one or the owner does not answer in time.
        An xclip owner drops any request that comes while it sends a large
        text in parts to another client, so a caller that waits for an answer
        asks again rather than once for long."""
        require_tools(["xclip"])
        argv = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout,
                                    preexec_fn=die_with_parent)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None


class Clipboard:
    """The CLIPBOARD selection, owned by one xclip at a time."""

    def __init__(self, desk):
        require_tools(["xclip"])
        self.desk = desk
        self.owner = None

    def set(self, path):
        previous = self.owner
        self.owner = self.desk.spawn("xclip", ["xclip", "-quiet", "-selection", "clipboard",
                                               "-i", path])
        if previous is not None:
            # The old owner leaves once the new one has the selection and it has
            # finished any text it is still sending (to a program that lags behind
            # the keys and pastes late).
            self.desk.wait_for(lambda: previous.poll() is not None, 60,
                               "the clipboard did not change hands")
            self.desk.end(previous)
        self.desk.wait_for(lambda: "UTF8_STRING" in (self.desk.clipboard("TARGETS", 2) or ""),
                           60, "xclip never offered the text")
