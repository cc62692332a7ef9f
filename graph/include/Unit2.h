// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The graph engine: a random geometric graph on a 100 x 100 grid and the
// numbering of its connected components by a depth-first search. Its parts,
// and the rule every build keeps: graph/README.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "DrawSource.h"

namespace cc::graph {

// A grid position; one grid unit is one pixel when drawn.
struct TPointRec {
    std::int32_t x;  // 0 to 99
    std::int32_t y;  // 0 to 99
    friend bool operator==(const TPointRec&, const TPointRec&) = default;
};

// One entry of an adjacency list. A list runs from its head through `next`
// to the node whose `next` is none (nullptr).
struct TAdjNode;
using PAdjNode = const TAdjNode*;
struct TAdjNode {
    std::int32_t vertex;  // the neighbour's number
    PAdjNode next;
};

template <typename Node>
class NodePool;

// One PAdjNode per vertex: the head of each vertex's list, or a position in
// it. Copies share the lists; the nodes live as long as any copy of the
// Tmindex that made them.
class Tmindex {
  public:
    Tmindex() = default;
    explicit Tmindex(std::size_t size);

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    PAdjNode& operator[](std::size_t k) { return entries_[k]; }
    PAdjNode operator[](std::size_t k) const { return entries_[k]; }

    // Puts a new node for `vertex` in front of list k.
    void PushFront(std::size_t k, std::int32_t vertex);

    // Room for all the nodes of a build at once: `count` nodes, not yet
    // written, that live as long as this Tmindex does. Once per Tmindex.
    std::span<TAdjNode> MakeBlock(std::size_t count);

  private:
    std::vector<PAdjNode> entries_;
    std::shared_ptr<TAdjNode[]> block_;         // NOLINT(*-avoid-c-arrays): one allocation
    std::shared_ptr<NodePool<TAdjNode>> pool_;  // nodes made one at a time
};

using TSI = std::vector<std::int32_t>;  // the component number of every vertex
using Txy = std::vector<TPointRec>;     // the grid position of every vertex
// Per vertex: not yet numbered. One byte a flag: std::vector<bool>'s
// packed bits cost more to index than they save at these sizes.
using Tbool = std::vector<std::uint8_t>;

// Scatters n points at random on the grid (draws from CurrentDrawSource()),
// joins every two points whose distance, truncated to a whole number, is at
// most d, and numbers the components: comp[v] is the smallest vertex of v's
// component. On failure (negative n, memory exhausted) it throws and leaves
// comp, xy and heads as they were.
void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Tmindex& heads);

// The numbering half of FindComponents, for lists built by other means:
// the lists must be symmetric.
void LabelComponents(const Tmindex& heads, TSI& comp);

}  // namespace cc::graph
