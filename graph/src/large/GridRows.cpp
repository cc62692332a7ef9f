// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "GridRows.h"

namespace cc::graph {

namespace {

constexpr std::size_t kPositions = std::size_t{kGridSize} * kGridSize;

}  // namespace

// A counting sort on the grid's positions: Place counts the points at each.
GridRows::GridRows(std::size_t count, Scratch& scratch)
    : positions_(scratch.Take<std::uint16_t>(count)),
      start_(scratch.Take<std::uint32_t>(kPositions + 1)),
      vertex_(scratch.Take<std::int32_t>(count)) {
    std::fill(start_.begin(), start_.end(), 0U);
}

void GridRows::Sort(std::int32_t squaredReach) {
    // Each count becomes the end of its position's run; placing the points
    // from the end then leaves each start where its run begins.
    std::uint32_t sum = 0;
    for (std::uint32_t& entry : start_) {
        sum += entry;
        entry = sum;
    }
    for (std::size_t v = positions_.size(); v-- > 0;) {
        vertex_[--start_[positions_[v]]] = static_cast<std::int32_t>(v);
    }

    // The points of the columns ReachAcross(dy) either side of a point are
    // all within reach, and no point outside them is. Across is the same
    // reach as down.
    rows_ = ReachAcross(0, squaredReach);
    for (std::int32_t dy = -rows_; dy <= rows_; ++dy) {
        halfWidth_.at(Index(rows_ + dy)) = ReachAcross(dy, squaredReach);
    }
}

// Counts every list, then makes them. The vertices u are taken in
// descending order and each puts a node for itself at the end of the list
// of every w within its reach, so every list is made in descending order;
// no pair is tested that is not joined.
void BuildByGridRows(const Txy& xy, std::int32_t squaredReach, Tmindex& heads, Scratch& scratch) {
    const std::size_t size = xy.size();
    GridRows grid(size, scratch);
    for (std::size_t v = 0; v < size; ++v) {
        grid.Place(v, xy[v].x, xy[v].y);
    }
    grid.Sort(squaredReach);

    const std::span<std::uint32_t> degree = scratch.Take<std::uint32_t>(size);
    std::size_t total = 0;
    for (std::size_t u = 0; u < size; ++u) {
        std::uint32_t count = 0;
        grid.ForRunsWithinReach(xy[u].x, xy[u].y, [&count](std::span<const std::int32_t> run) {
            count += static_cast<std::uint32_t>(run.size());
        });
        degree[u] = count;
        total += count;
    }

    // Each list's stretch of the block, filled from its front.
    const std::span<TAdjNode*> end = scratch.Take<TAdjNode*>(size);
    TAdjNode* node = heads.MakeBlock(total).data();
    for (std::size_t w = 0; w < size; ++w) {
        heads[w] = node;
        end[w] = node;
        node += degree[w];
    }
    for (std::size_t u = size; u-- > 0;) {
        const auto vertex = static_cast<std::int32_t>(u);
        grid.ForRunsWithinReach(xy[u].x, xy[u].y,
                                [&end, vertex](std::span<const std::int32_t> run) {
                                    for (const std::int32_t w : run) {
                                        TAdjNode*& back = end[Index(w)];
                                        back->vertex = vertex;
                                        back->next = back + 1;
                                        ++back;
                                    }
                                });
    }
    // Every list holds at least its own vertex; its last node ends it.
    for (std::size_t w = 0; w < size; ++w) {
        (end[w] - 1)->next = nullptr;
    }
}

}  // namespace cc::graph
