// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The reference engine: the program's graph worked out the slow, literal
// way, which the tests check the engine against and the benchmarks time
// it against, and helpers to read an engine's lists back.
//
// The literal rule of joining (Joined) makes the plain build's lists
// (ReferenceLists): vertex l is in the list of k when Joined, k itself
// included, in descending order, as putting a node in front of k's list
// for every l in rising order leaves them. Every build of the engine must
// make these lists, node for node (graph/README.md).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "Unit2.h"

namespace cc::graph {

// So that failed comparisons of points print readably.
inline void PrintTo(const TPointRec& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

}  // namespace cc::graph

namespace cc::test {

using graph::Tmindex;
using graph::TPointRec;
using graph::TSI;
using graph::Txy;

using Lists = std::vector<std::vector<std::int32_t>>;

// The rule of joining, literally: the distance of a and b, truncated to a
// whole number, is at most d.
inline bool Joined(const TPointRec& a, const TPointRec& b, std::int32_t d) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const auto distance = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
    return distance <= d;
}

// l is in list k when Joined; each list in descending vertex order.
Lists ReferenceLists(const Txy& xy, std::int32_t d);

// Union-find over the edges of `lists`, each set rooted at its smallest
// vertex: the component number every vertex should get.
TSI ReferenceComponents(const Lists& lists);

// The vertices of list k, head first. A list longer than `limit` is cut
// there (and one extra -1 appended) so that a cycle fails a test instead of
// hanging it.
std::vector<std::int32_t> Walk(const Tmindex& heads, std::size_t k, std::size_t limit);

Lists WalkAll(const Tmindex& heads);

// The points a script of draws describes: x, then y, per vertex.
Txy PointsOf(const std::vector<std::int32_t>& script);

// The whole program as a straight transcription would have it: a standard
// generator seeded from the clock on every build, one heap node per list
// entry, made by Joined in the plain build's order, and a recursive
// search. The benchmarks measure the engine against it.
namespace plain {

struct Node {
    std::int32_t vertex;
    Node* next;
};

using Heads = std::vector<Node*>;

// As graph::FindComponents. The lists `heads` holds on entry are deleted
// first, as the next build replaces them.
void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Heads& heads);

// Deletes every node of `heads` and empties it.
void FreeLists(Heads& heads);

Lists WalkAll(const Heads& heads);

}  // namespace plain

}  // namespace cc::test
