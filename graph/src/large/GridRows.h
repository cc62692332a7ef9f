// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The points sorted by grid position, grid row after grid row, so that the
// points within reach of a position are one run of the sorted points per
// grid row: a build that walks these runs visits the joined pairs alone.
// The sort pays only for many points, and the runs write every list in
// many places at once, which pays only while the lists are short;
// Unit2.cpp builds by them in that case alone (UseGridRows), never for the
// window's at most 20 points.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "DistanceRule.h"
#include "Scratch.h"
#include "Unit2.h"
#include "Vertex.h"

namespace cc::graph {

// Below this many points, the bit rows' tests of every pair are few, and
// sorting the points by position costs more than it saves.
constexpr std::size_t kFewestPointsForGridRows = 1000;

// The grid rows write every list in many places at once, which pays while
// the lists are short: while the points in a (2d + 1)-wide square around a
// point, on average, are at most this many.
constexpr std::size_t kLongestListsForGridRows = 100;

// Whether n points at reach d are built by the grid rows rather than the
// rows of bits. Inline, so that the window's builds pass it at the cost
// of one comparison.
constexpr bool UseGridRows(std::size_t n, std::int32_t d) {
    if (n < kFewestPointsForGridRows || d >= kGridSize) {
        return false;
    }
    const std::size_t side = 2 * static_cast<std::size_t>(d) + 1;
    const std::size_t field = std::size_t{kGridSize} * kGridSize;
    return n * side * side <= kLongestListsForGridRows * field;
}

class GridRows {
  public:
    // An index of `count` points, in memory taken from `scratch`.
    GridRows(std::size_t count, Scratch& scratch);

    // Point v is at (x, y) on the grid. Every point is placed before Sort.
    void Place(std::size_t v, std::int32_t x, std::int32_t y) {
        const std::uint16_t position = PositionOf(x, y);
        positions_[v] = position;
        ++start_[position];
    }

    // Sorts the points and works out the runs within `squaredReach`
    // (DistanceRule.h).
    void Sort(std::int32_t squaredReach);

    // Calls visit(run) for the runs of sorted points within reach of (x, y),
    // one per grid row; each run a span of vertex numbers. The order of the
    // points at one position is not defined.
    template <typename Visit>
    void ForRunsWithinReach(std::int32_t x, std::int32_t y, Visit visit) const {
        // Copies that what visit writes cannot reach, so the loop need not
        // read them again after every run.
        const std::int32_t rows = rows_;
        const std::span<const std::uint32_t> start = start_;
        const std::span<const std::int32_t> vertex = vertex_;
        const std::int32_t top = std::max(y - rows, 0);
        const std::int32_t bottom = std::min(y + rows, kGridSize - 1);
        for (std::int32_t row = top; row <= bottom; ++row) {
            const std::int32_t width = halfWidth_.at(Index(rows + row - y));
            const std::uint32_t first = start[PositionOf(std::max(x - width, 0), row)];
            const std::uint32_t last =
                start[PositionOf(std::min(x + width, kGridSize - 1), row) + 1U];
            visit(vertex.subspan(first, last - first));
        }
    }

  private:
    static std::uint16_t PositionOf(std::int32_t x, std::int32_t y) {
        return static_cast<std::uint16_t>(y * kGridSize + x);
    }

    std::span<std::uint16_t> positions_;  // of each point
    std::span<std::uint32_t> start_;      // of each position's run; one more at the end
    std::span<std::int32_t> vertex_;      // the points, sorted
    std::int32_t rows_ = 0;               // grid rows reached either side; -1 for none
    // Per grid row dy from -rows_ to rows_, entry rows_ + dy: how far the
    // reach extends either side of a point, ReachAcross(dy).
    std::array<std::int32_t, 2 * kGridSize - 1> halfWidth_{};
};

// Gives every vertex of xy its list, the plain build's (README.md): the
// vertices within `squaredReach`, itself included, in descending order, all
// in one block of `heads`, which is new.
void BuildByGridRows(const Txy& xy, std::int32_t squaredReach, Tmindex& heads, Scratch& scratch);

}  // namespace cc::graph
