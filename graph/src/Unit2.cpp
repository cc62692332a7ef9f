// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// FindComponents and LabelComponents: the points drawn, the build that
// suits their number and reach, and the search on what it made. The rule
// every build keeps, and how the tests hold it, is in ../README.md.
#include "Unit2.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "BitRows.h"
#include "DistanceRule.h"
#include "ListSearch.h"
#include "RowSearch.h"
#include "Scratch.h"
#include "Vertex.h"
#include "large/GridRows.h"
#include "large/RowsUnvisited.h"

namespace cc::graph {

namespace {

// What a build leaves for the search besides the lists: the rows of bits
// it made them from, which are quicker to search, or nothing.
struct ListsAlone {};
using Built = std::variant<ListsAlone, BitRows>;

// Numbers every component by its smallest vertex: the loop rises, so the
// first vertex it finds unvisited is the smallest of its component.
template <typename Search>
void MarkEveryComponent(Search search, std::int32_t n) {
    for (std::int32_t i = 0; i < n && !search.AllNumbered(); ++i) {
        if (search.Unvisited(i)) {
            search.MarkComponent(i, i);
        }
    }
}

// The working state of one build and search: its steps share it, as the
// steps of one procedure share its variables.
class ComponentSearch {
  public:
    ComponentSearch(std::int32_t n, std::int32_t d) : n_(n), d_(d) {
        if (n < 0) {
            throw std::length_error("Negative number of points: " + std::to_string(n));
        }
        comp_.assign(Index(n), 0);
    }

    explicit ComponentSearch(const Tmindex& heads)
        : n_(static_cast<std::int32_t>(heads.size())), d_(0), heads_(heads) {
        comp_.assign(heads.size(), 0);
    }

    ComponentSearch(const ComponentSearch&) = delete;
    ComponentSearch& operator=(const ComponentSearch&) = delete;
    ~ComponentSearch() = default;

    // Scatters the points and gives every vertex the list of all vertices
    // within reach, itself included, in descending vertex order. Every
    // build of the window (at most 20 points) goes by rows of bits.
    Built BuildGraph(DrawSource& draws) {
        draws.Reseed();
        DrawPoints(draws);
        heads_ = Tmindex(xy_.size());
        const std::int32_t reach = SquaredReach(d_);
        if (reach < 0) {
            return ListsAlone{};  // nothing is within a negative distance
        }
        if (UseGridRows(xy_.size(), d_)) {
            BuildByGridRows(xy_, reach, heads_, scratch_);
            return ListsAlone{};
        }
        return BuildByBitRows(xy_, reach, heads_, scratch_);
    }

    // Searches what the build made: rows of bits of one word (up to 64
    // points, so every build of the window), rows of several words, or the
    // lists alone (after the grid rows, a negative reach, and for lists
    // made by other means).
    void LabelAll(const Built& built) {
        if (const BitRows* rows = std::get_if<BitRows>(&built)) {
            if (rows->Words() <= 1) {
                MarkEveryComponent(RowSearch(OneWordRowsUnvisited(*rows), comp_, scratch_), n_);
            } else {
                MarkEveryComponent(RowSearch(RowsUnvisited(*rows, scratch_), comp_, scratch_), n_);
            }
        } else {
            MarkEveryComponent(ListSearch(heads_, comp_), n_);
        }
    }

    // Gives the caller all three results or, if anything failed before
    // this point, none of them: moves cannot throw.
    void HandBack(TSI& comp, Txy& xy, Tmindex& heads) noexcept {
        xy = std::move(xy_);
        comp = std::move(comp_);
        heads = std::move(heads_);
    }

    void HandBack(TSI& comp) noexcept { comp = std::move(comp_); }

  private:
    // x, then y, per point, in vertex order.
    void DrawPoints(DrawSource& draws) {
        xy_.resize(Index(n_));
        // Left uninitialised: each round draws the values it reads.
        std::array<std::int32_t, 64> values;  // NOLINT(cppcoreguidelines-pro-type-member-init)
        const std::size_t perRound = values.size() / 2;
        for (std::size_t first = 0; first < xy_.size(); first += perRound) {
            const std::size_t count = std::min(perRound, xy_.size() - first);
            draws.DrawMany(std::span(values).first(2 * count));
            for (std::size_t i = 0; i < count; ++i) {
                xy_[first + i] = TPointRec{values.at(2 * i), values.at(2 * i + 1)};
            }
        }
    }

    std::int32_t n_;
    std::int32_t d_;
    Txy xy_;
    Tmindex heads_;
    TSI comp_;
    Scratch scratch_;
};

}  // namespace

// BuildGraph, then MarkComponent from every unvisited vertex in ascending
// order, on what the build made.
void FindComponents(std::int32_t n, std::int32_t d, TSI& comp, Txy& xy, Tmindex& heads) {
    ComponentSearch search(n, d);
    const Built built = search.BuildGraph(CurrentDrawSource());
    search.LabelAll(built);
    search.HandBack(comp, xy, heads);
}

void LabelComponents(const Tmindex& heads, TSI& comp) {
    ComponentSearch search(heads);
    search.LabelAll(ListsAlone{});
    search.HandBack(comp);
}

}  // namespace cc::graph
