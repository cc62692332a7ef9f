// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The distance rule every build applies, against the literal rule (the
// truncated square root), over every offset two grid points can have.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DistanceRule.h"
#include "ReferenceEngine.h"

namespace cc::graph {

namespace {

using test::Joined;

// Every reach the window offers, and the extremes on either side.
std::vector<std::int32_t> Reaches() {
    std::vector<std::int32_t> reaches{INT32_MIN, INT32_MIN + 1, -1000000, -2, -1};
    for (std::int32_t d = 0; d <= 150; ++d) {
        reaches.push_back(d);
    }
    for (const std::int32_t d : {46340, 46341, 1000000, INT32_MAX - 1, INT32_MAX}) {
        reaches.push_back(d);
    }
    return reaches;
}

constexpr std::int32_t kLast = kGridSize - 1;

// In 32 and in 16 bits, as the lanes of the bit rows test it.
TEST(DistanceRuleTest, WithinReachIsTheTruncatedDistanceRuleForEveryOffset) {
    for (const std::int32_t d : Reaches()) {
        SCOPED_TRACE("d = " + std::to_string(d));
        const std::int32_t reach = SquaredReach(d);
        const auto reach16 = static_cast<std::int16_t>(reach);
        ASSERT_EQ(reach16, reach) << "the squared reach does not fit 16 bits";
        for (std::int32_t dx = -kLast; dx <= kLast; ++dx) {
            for (std::int32_t dy = -kLast; dy <= kLast; ++dy) {
                // From the point that keeps both on the grid.
                const TPointRec a{dx < 0 ? -dx : 0, dy < 0 ? -dy : 0};
                const TPointRec b{a.x + dx, a.y + dy};
                const bool expected = Joined(a, b, d);
                ASSERT_EQ(WithinReach(a.x, a.y, b.x, b.y, reach), expected)
                    << "offset (" << dx << ", " << dy << ")";
                ASSERT_EQ(
                    WithinReach(static_cast<std::int16_t>(a.x), static_cast<std::int16_t>(a.y),
                                static_cast<std::int16_t>(b.x), static_cast<std::int16_t>(b.y),
                                reach16),
                    expected)
                    << "16 bits, offset (" << dx << ", " << dy << ")";
            }
        }
    }
}

// The grid rows take the points of a row dy away from these columns alone.
TEST(DistanceRuleTest, ReachAcrossIsTheWidestOffsetWithinReachOnEachRow) {
    for (const std::int32_t d : Reaches()) {
        SCOPED_TRACE("d = " + std::to_string(d));
        for (std::int32_t dy = -kLast; dy <= kLast; ++dy) {
            std::int32_t widest = -1;
            for (std::int32_t dx = 0; dx <= kLast; ++dx) {
                if (Joined(TPointRec{0, 0}, TPointRec{dx, dy}, d)) {
                    widest = dx;
                }
            }
            ASSERT_EQ(ReachAcross(dy, SquaredReach(d)), widest) << "dy = " << dy;
        }
    }
}

}  // namespace

}  // namespace cc::graph
