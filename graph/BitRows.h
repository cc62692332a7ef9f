// The graph as rows of bits, one row per point: bit l of row k is set when
// point l is within reach of point k. Every pair is tested, sixteen at a
// time and with no branch on the outcome, which beats anything cleverer
// for a few hundred points or a long reach. Unit2.cpp builds by these rows
// below 1000 points, and above while the lists are long; the window, with
// at most 20 points, always does, on rows of one word (up to 64 points),
// whose search keeps the unvisited vertices in a register.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Scratch.h"

class BitRows {
  public:
    static constexpr std::size_t kWordBits = 64;
    // The distance tests of one step: lanes side by side, which the
    // compiler turns into a few vector instructions.
    static constexpr std::size_t kLanes = 16;

    // Rows for `count` points, in memory taken from `scratch`. Rows are
    // padded to whole steps of lanes; the padding's points sit at (0, 0)
    // and their bits are cleared from the last word of each row. (Here
    // rather than in BitRows.cpp, which costs 1% of a build of 20 points.)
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

// What the depth-first search on rows of one word asks of them: the set of
// vertices not yet numbered is a single word, which stays in a register
// rather than memory and so shortens the chain of dependent steps the
// search is made of.
class OneWordRowsUnvisited {
  public:
    explicit OneWordRowsUnvisited(const BitRows& rows) : rows_(rows.All()) {}

    [[nodiscard]] bool Has(std::int32_t v) const {
        return (bits_ >> static_cast<std::uint32_t>(v) & 1U) != 0;
    }
    void Remove(std::int32_t v) { bits_ &= ~(std::uint64_t{1} << static_cast<std::uint32_t>(v)); }

    // The highest unvisited vertex within reach of k, or -1.
    [[nodiscard]] std::int32_t HighestNeighbour(std::size_t k) const {
        const std::uint64_t both = rows_[k] & bits_;
        if (both == 0) {
            return -1;
        }
        return static_cast<std::int32_t>(BitRows::kWordBits - 1) - std::countl_zero(both);
    }

  private:
    std::span<const std::uint64_t> rows_;  // one word each
    std::uint64_t bits_ = ~std::uint64_t{0};
};

// The same on rows of any length, the set held as a row of its own.
class RowsUnvisited {
  public:
    RowsUnvisited(const BitRows& rows, Scratch& scratch);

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
