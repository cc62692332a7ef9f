// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The depth-first search on the rows of bits a build by BitRows made: the
// same vertices entered in the same order as the search on the lists made
// from those rows (ListSearch.h), without walking the lists.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "BitRows.h"
#include "Scratch.h"
#include "Unit2.h"
#include "Vertex.h"

namespace cc::graph {

// What the search on rows of one word (up to 64 points, so every build of
// the window) asks of them: the set of vertices not yet numbered is a
// single word, which stays in a register rather than memory and so
// shortens the chain of dependent steps the search is made of.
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

// MarkComponent on the rows of bits. Every entry of a list before its
// cursor is numbered already, so the next entry the walk of v's list would
// enter is v's highest unvisited neighbour: the same vertices are entered
// in the same order. UnvisitedSet is OneWordRowsUnvisited or, for rows of
// several words, RowsUnvisited (large/RowsUnvisited.h).
template <typename UnvisitedSet>
class RowSearch {
  public:
    RowSearch(UnvisitedSet unvisited, TSI& comp, Scratch& scratch)
        : unvisited_(unvisited),
          comp_(comp),
          path_(scratch.Take<std::int32_t>(comp.size())),
          left_(comp.size()) {}

    [[nodiscard]] bool AllNumbered() const { return left_ == 0; }
    [[nodiscard]] bool Unvisited(std::int32_t v) const { return unvisited_.Has(v); }

    void MarkComponent(std::int32_t v, std::int32_t c) {
        std::size_t depth = 0;
        std::int32_t top = v;  // path_[depth - 1], kept at hand
        const auto enter = [&](std::int32_t u) {
            unvisited_.Remove(u);
            comp_[Index(u)] = c;
            path_[depth++] = u;
            top = u;
            --left_;
        };
        enter(v);
        // Once every vertex is numbered, the calls still open would only
        // return: none has a neighbour left to enter.
        while (depth > 0 && left_ > 0) {
            const std::int32_t next = unvisited_.HighestNeighbour(Index(top));
            if (next >= 0) {
                enter(next);
            } else if (--depth > 0) {
                top = path_[depth - 1];
            }
        }
    }

  private:
    UnvisitedSet unvisited_;
    TSI& comp_;
    std::span<std::int32_t> path_;
    std::size_t left_;  // vertices not yet numbered
};

}  // namespace cc::graph
