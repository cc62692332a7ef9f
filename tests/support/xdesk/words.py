# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""The words the program gives a screen reader: its controls' accessible
names, and the picture's description with its counts in Russian plural
forms."""

import re

from .failure import check


# The accessible names of the controls and the picture.
POINTS_NAME = "Введите количество точек"
DISTANCE_NAME = "Введите расстояние"
UP_NAME = "Больше"
DOWN_NAME = "Меньше"
PICTURE_NAME = "Граф"

# The Russian forms of the three nouns: after 1 (21, 31, ...), after 2 to 4
# (22 to 24, ...), after the rest (and 11 to 14).
NOUNS = {
    "points": ("точка", "точки", "точек"),
    "edges": ("ребро", "ребра", "рёбер"),
    "components": ("компонента", "компоненты", "компонент"),
}


def plural_index(n):
    if 11 <= n % 100 <= 14:
        return 2
    if n % 10 == 1:
        return 0
    if 2 <= n % 10 <= 4:
        return 1
    return 2


DESCRIPTION = re.compile(r"^(\d+) (\S+), (\d+) (\S+), (\d+) (\S+): "
                         r"(\{[\d, ]*\}(?:, \{[\d, ]*\})*)$")


def parse_description(text):
    """The counts and components a description tells, checked for form:
    {"points": n, "edges": e, "components": [[vertices], ...]}."""
    m = DESCRIPTION.match(text)
    check(m is not None, "the picture's description %r is not \"N точек, E рёбер, "
          "C компонент: {...}, ...\"" % text)
    counts = {}
    for i, key in enumerate(("points", "edges", "components")):
        number, noun = int(m.group(1 + 2 * i)), m.group(2 + 2 * i)
        wanted = NOUNS[key][plural_index(number)]
        check(noun == wanted, "%r: after %d the word is %r, not %r" % (text, number, wanted, noun))
        counts[key] = number
    groups = [[int(v) for v in g.split(", ")] for g in re.findall(r"\{([\d, ]*)\}", m.group(7))]
    n = counts["points"]
    check(len(groups) == counts["components"],
          "%r: %d components counted, %d listed" % (text, counts["components"], len(groups)))
    check(sorted(v for g in groups for v in g) == list(range(n)),
          "%r: the components do not split the vertices 0 to %d" % (text, n - 1))
    firsts = [g[0] for g in groups]
    check(all(g == sorted(g) for g in groups) and firsts == sorted(firsts),
          "%r: the vertices or the components are out of order" % text)
    # A graph with these components has at least a spanning tree in each and
    # at most every pair inside each.
    least = n - len(groups)
    most = sum(len(g) * (len(g) - 1) // 2 for g in groups)
    check(least <= counts["edges"] <= most,
          "%r: %d edges cannot join these components (%d to %d)"
          % (text, counts["edges"], least, most))
    counts["groups"] = groups
    return counts
