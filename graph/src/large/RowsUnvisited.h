// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The search's set of unvisited vertices on rows of bits of several words,
// which only builds of more than 64 points make; the window's builds, of at
// most 20, use OneWordRowsUnvisited (RowSearch.h).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "BitRows.h"
#include "Scratch.h"

namespace cc::graph {

// The set held as a row of its own, one bit per vertex.
class RowsUnvisited {
  public:
    RowsUnvisited(const BitRows& rows, Scratch& scratch)
        : rows_(rows), bits_(scratch.Take<std::uint64_t>(rows.Words())) {
        std::fill(bits_.begin(), bits_.end(), ~std::uint64_t{0});
    }

    [[nodiscard]] bool Has(std::int32_t v) const {
        const auto k = static_cast<std::size_t>(v);
        return (bits_[k / BitRows::kWordBits] >> (k % BitRows::kWordBits) & 1U) != 0;
    }
    void Remove(std::int32_t v) {
        const auto k = static_cast<std::size_t>(v);
        bits_[k / BitRows::kWordBits] &= ~(std::uint64_t{1} << (k % BitRows::kWordBits));
    }

    // The highest unvisited vertex within reach of k, or -1.
    [[nodiscard]] std::int32_t HighestNeighbour(std::size_t k) const {
        const std::span<const std::uint64_t> row = rows_.Row(k);
        for (std::size_t w = row.size(); w-- > 0;) {
            const std::uint64_t both = row[w] & bits_[w];
            if (both != 0) {
                const auto top =
                    BitRows::kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(both));
                return static_cast<std::int32_t>(w * BitRows::kWordBits + top);
            }
        }
        return -1;
    }

  private:
    BitRows rows_;
    std::span<std::uint64_t> bits_;
};

}  // namespace cc::graph
