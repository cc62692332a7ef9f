// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// When two grid points are joined: their distance, truncated to a whole
// number, is at most the reach d. Every build of the graph applies this
// rule through the functions here and nowhere else, so a change to it is
// made once.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

namespace cc::graph {

// The grid is kGridSize x kGridSize positions, 0 to kGridSize - 1 each way.
constexpr std::int32_t kGridSize = 100;

// No two grid positions are more than 140.01 apart.
constexpr std::int32_t kFarthestTruncatedDistance = 140;

// The largest squared distance s whose truncated square root is at most d,
// or -1 for a negative d. On the grid, floor(sqrt(s)) <= d holds exactly
// when s < (d + 1)^2; for d beyond the grid's farthest pair every s
// qualifies, which also keeps the square from overflowing.
constexpr std::int32_t SquaredReach(std::int32_t d) {
    if (d < 0) {
        return -1;
    }
    const std::int32_t r = std::min(d, kFarthestTruncatedDistance);
    return r * r + 2 * r;
}

// Is (bx, by) within a squared reach of (ax, ay)? T may be as narrow as 16
// bits: every grid coordinate, every squared distance between grid points
// and every SquaredReach fit there, so the narrowing casts lose nothing and
// let a compiler test many pairs per vector instruction.
template <std::signed_integral T>
constexpr bool WithinReach(T ax, T ay, T bx, T by, T squaredReach) {
    const auto dx = static_cast<T>(ax - bx);
    const auto dy = static_cast<T>(ay - by);
    return static_cast<T>(dx * dx + dy * dy) <= squaredReach;
}

constexpr std::int32_t kFarthestSquaredDistance = 2 * (kGridSize - 1) * (kGridSize - 1);
static_assert(kFarthestSquaredDistance <= INT16_MAX);
static_assert(SquaredReach(INT32_MAX) <= INT16_MAX);

// The largest column offset dx, 0 to kGridSize - 1, at which a point dy grid
// rows away is within a squared reach, or -1 when none is: the points
// within reach of p on the grid row dy away are those at most this many
// columns either side of p.
constexpr std::int32_t ReachAcross(std::int32_t dy, std::int32_t squaredReach) {
    std::int32_t dx = -1;
    while (dx + 1 < kGridSize && WithinReach(0, 0, dx + 1, dy, squaredReach)) {
        ++dx;
    }
    return dx;
}

}  // namespace cc::graph
