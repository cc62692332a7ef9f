// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The graph as rows of bits, one row per point: bit l of row k is set when
// point l is within reach of point k. Every pair is tested, sixteen at a
// time and with no branch on the outcome. This is the build of the window's
// sizes (at most 20 points, rows of one word); Unit2.cpp also builds by it
// below 1000 points and above while the lists are long, where testing every
// pair is still quicker than sorting the points (large/GridRows.h).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Scratch.h"
#include "Unit2.h"

namespace cc::graph {

class BitRows {
  public:
    static constexpr std::size_t kWordBits = 64;
    // The distance tests of one step: lanes side by side, which the
    // compiler turns into a few vector instructions.
    static constexpr std::size_t kLanes = 16;

    // Rows for `count` points, in memory taken from `scratch`. Rows are
    // padded to whole steps of lanes; the padding's points sit at (0, 0)
    // and their bits are cleared from the last word of each row.
    BitRows(std::size_t count, Scratch& scratch)
        : size_(count),
          words_((count + kWordBits - 1) / kWordBits),
          lanes_((count + kLanes - 1) / kLanes * kLanes),
          xs_(scratch.Take<std::int16_t>(lanes_)),
          ys_(scratch.Take<std::int16_t>(lanes_)),
          rows_(scratch.Take<std::uint64_t>(count * words_)),
          counts_(scratch.Take<std::size_t>(count)) {
        std::fill(xs_.begin() + static_cast<std::ptrdiff_t>(size_), xs_.end(), std::int16_t{0});
        std::fill(ys_.begin() + static_cast<std::ptrdiff_t>(size_), ys_.end(), std::int16_t{0});
    }

    // Point l is at (x, y) on the grid. Every point is placed before Join.
    void Place(std::size_t l, std::int32_t x, std::int32_t y) {
        xs_[l] = static_cast<std::int16_t>(x);
        ys_[l] = static_cast<std::int16_t>(y);
    }

    // Tests every pair of points against `squaredReach` (DistanceRule.h) and
    // sets the bits of those within it, each point's own included.
    void Join(std::int32_t squaredReach);

    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] std::size_t Words() const { return words_; }  // per row
    [[nodiscard]] std::size_t Total() const { return total_; }  // bits set in all rows

    [[nodiscard]] std::span<const std::uint64_t> Row(std::size_t k) const {
        return rows_.subspan(k * words_, words_);
    }

    // Every row, one after another.
    [[nodiscard]] std::span<const std::uint64_t> All() const { return rows_; }

    // The number of bits set in row k.
    [[nodiscard]] std::size_t Count(std::size_t k) const { return counts_[k]; }

    // Calls visit(l) for every bit l set in row k, l rising.
    template <typename Visit>
    void ForEachInRow(std::size_t k, Visit visit) const {
        if (counts_[k] == size_) {
            // Every point within reach, as is common for a long reach: no
            // bits to look for.
            for (std::size_t l = 0; l < size_; ++l) {
                visit(static_cast<std::int32_t>(l));
            }
            return;
        }
        const std::span<const std::uint64_t> row = Row(k);
        for (std::size_t w = 0; w < words_; ++w) {
            const auto base = static_cast<std::int32_t>(w * kWordBits);
            for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                visit(base + std::countr_zero(bits));
            }
        }
    }

  private:
    std::size_t size_;
    std::size_t words_;
    std::size_t lanes_;  // points rounded up to whole steps of the tests
    std::span<std::int16_t> xs_;
    std::span<std::int16_t> ys_;
    std::span<std::uint64_t> rows_;
    std::span<std::size_t> counts_;
    std::size_t total_ = 0;
};

// Gives every vertex k of xy its list, the plain build's (README.md): the
// vertices within `squaredReach` of k, k itself included, in descending
// order, all in one block of `heads`, which is new. Returns the rows the
// lists were made from, for the search (RowSearch.h). Each list gets its
// own stretch of the block and fills it from the back: l rises and every
// new node goes in front of the one made before it, which is the next in
// memory. Always inlined into FindComponents, which makes every build of
// the window through here: the rows it returns then never leave the
// caller's frame.
[[gnu::always_inline]] inline BitRows BuildByBitRows(const Txy& xy, std::int32_t squaredReach,
                                                     Tmindex& heads, Scratch& scratch) {
    BitRows rows(xy.size(), scratch);
    for (std::size_t l = 0; l < xy.size(); ++l) {
        rows.Place(l, xy[l].x, xy[l].y);
    }
    rows.Join(squaredReach);

    TAdjNode* slot = heads.MakeBlock(rows.Total()).data();
    for (std::size_t k = 0; k < xy.size(); ++k) {
        TAdjNode* const last = slot + rows.Count(k) - 1;
        TAdjNode* front = last + 1;
        rows.ForEachInRow(k, [&front](std::int32_t l) {
            --front;
            front->vertex = l;
            front->next = front + 1;
        });
        last->next = nullptr;
        heads[k] = front;
        slot = last + 1;
    }
    return rows;
}

}  // namespace cc::graph
