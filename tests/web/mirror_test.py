# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The screen reader's mirror in headless Chromium: the program's changes
are made to the page's elements in place, so that a reader keeps its place
in them. One case per run: mirror_test.py CASE."""

import webpage
from webpage import WAIT, check, wait_for

# Marks every element of the mirror as the page has it now.
MARK = """
let n = 0;
for (const e of document.querySelectorAll('#mirror *')) { e.__ccMark = ++n; }
return n;
"""
# How many of the mirror's elements are unmarked: built since MARK.
UNMARKED = """
return Array.from(document.querySelectorAll('#mirror *')).filter(e => !e.__ccMark).length;
"""


def test_mirror_in_place():
    """A new graph, a move of the focus and a step change the mirror's
    description, focus and values, and each element stays the one it was."""
    with webpage.page() as p:
        marked = p.js(MARK)
        check(marked >= 6, "the mirror holds %d elements" % marked)
        before = p.announcements()
        p.key("Space")
        p.wait_announcement(before, "Space on OK drew no new graph")
        p.key("Tab")
        wait_for(lambda: p.focused() == "Введите количество точек", WAIT,
                 "Tab did not bring the focus to the points field")
        p.key("Up")
        wait_for(lambda: p.values()[0] == 6, WAIT, "Up left the points at %s" % p.values()[0])
        unmarked = p.js(UNMARKED)
        check(unmarked == 0, "%d of the mirror's elements were built anew for changes of value "
              "and focus" % unmarked)


if __name__ == "__main__":
    webpage.run({name[5:]: f for name, f in globals().items() if name.startswith("test_")})
