// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The engine against its rule, whatever the points: the input gives the
// number of points, the distance and every coordinate the engine draws.
// Two points are joined exactly when their distance, truncated to a whole
// number, is at most the distance; each vertex's list holds its neighbours
// and the vertex itself (its distance 0, once the distance is not
// negative), each once, in descending order, and the lists are symmetric;
// every vertex carries the smallest vertex of its component as its number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "DrawSource.h"
#include "FuzzCheck.h"
#include "Unit2.h"

namespace {

using cc::fuzz::Choices;
using namespace cc::graph;

// The coordinates, from the input, each from 0 to 99 as the clock's draws are.
class InputDraws final : public DrawSource {
  public:
    explicit InputDraws(Choices& choices) : choices_(choices) {}
    void Reseed() override {}
    // Past the input's end, a spread of its own: the same point over and
    // over would make every run a crowd at one place.
    std::int32_t Draw() override {
        if (choices_.Empty()) {
            spread_ = spread_ * 1103515245U + 12345U;
            return static_cast<std::int32_t>((spread_ >> 16) % 100);
        }
        return static_cast<std::int32_t>(choices_.Below(100));
    }

  private:
    Choices& choices_;
    std::uint32_t spread_ = 1;
};

// The largest whole number whose square is at most `value`.
std::int64_t WholeRoot(std::int64_t value) {
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

std::size_t Find(std::vector<std::size_t>& parent, std::size_t v) {
    while (parent[v] != v) {
        parent[v] = parent[parent[v]];
        v = parent[v];
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    // Up to 20 points most often, as the window draws; up to 200 at any
    // distance (the builds past one word of bits), or 900 to 1,300 at a
    // short one (the grid's build), now and then.
    const std::uint8_t kind = choices.Byte();
    std::int32_t n = 0;
    std::int32_t d = 0;
    if (kind % 16 == 0) {
        n = static_cast<std::int32_t>(choices.Below(401)) + 900;
        d = static_cast<std::int32_t>(choices.Below(9)) - 1;
    } else {
        n = static_cast<std::int32_t>(kind % 16 == 1 ? choices.Below(201) : choices.Below(21));
        d = static_cast<std::int32_t>(choices.Below(300)) - 100;  // negative ones too
    }
    InputDraws draws(choices);
    const ScopedDrawSource scoped(draws);
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(n, d, comp, xy, heads);

    const auto count = static_cast<std::size_t>(std::max(n, 0));
    FUZZ_CHECK(comp.size() == count && xy.size() == count && heads.size() == count);
    std::vector<std::vector<std::int32_t>> lists(count);  // as the engine lists them
    for (std::size_t v = 0; v < count; ++v) {
        FUZZ_CHECK(xy[v].x >= 0 && xy[v].x < 100 && xy[v].y >= 0 && xy[v].y < 100);
        std::int32_t previous = std::numeric_limits<std::int32_t>::max();
        for (PAdjNode node = heads[v]; node != nullptr; node = node->next) {
            FUZZ_CHECK(node->vertex >= 0 && static_cast<std::size_t>(node->vertex) < count);
            FUZZ_CHECK(node->vertex < previous);  // descending, so each once
            previous = node->vertex;
            lists[v].push_back(node->vertex);
        }
    }
    // Who is where: two points farther apart than d on either axis are
    // never joined, so only the squares around a point are looked at.
    std::vector<std::vector<std::int32_t>> at(std::size_t{100} * 100);
    const auto square = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(x) * 100 + static_cast<std::size_t>(y);
    };
    for (std::size_t v = 0; v < count; ++v) {
        at[square(xy[v].x, xy[v].y)].push_back(static_cast<std::int32_t>(v));
    }
    std::vector<std::size_t> parent(count);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const std::int32_t reach = std::min(d, 141);
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::int32_t> joined;
        const auto near = [&](std::int32_t x, std::int32_t y) {
            const std::int64_t dx = x - xy[i].x;
            const std::int64_t dy = y - xy[i].y;
            return WholeRoot(dx * dx + dy * dy) <= d;
        };
        const std::int64_t side = 2 * std::int64_t{std::max(reach, 0)} + 1;
        if (side * side >= static_cast<std::int64_t>(count)) {  // fewer points than squares
            for (std::size_t j = 0; j < count; ++j) {
                if (near(xy[j].x, xy[j].y)) {
                    joined.push_back(static_cast<std::int32_t>(j));
                }
            }
        } else {
            for (std::int32_t x = std::max(0, xy[i].x - reach); x <= std::min(99, xy[i].x + reach);
                 ++x) {
                for (std::int32_t y = std::max(0, xy[i].y - reach);
                     y <= std::min(99, xy[i].y + reach); ++y) {
                    if (near(x, y)) {
                        const auto& here = at[square(x, y)];
                        joined.insert(joined.end(), here.begin(), here.end());
                    }
                }
            }
        }
        std::sort(joined.begin(), joined.end(), std::greater<>());
        FUZZ_CHECK(lists[i] == joined);  // the joining rule, pair by pair; k itself when d >= 0
        for (const std::int32_t j : lists[i]) {
            const auto& other = lists[static_cast<std::size_t>(j)];
            FUZZ_CHECK(std::binary_search(other.begin(), other.end(), static_cast<std::int32_t>(i),
                                          std::greater<>()));
            parent[Find(parent, i)] = Find(parent, static_cast<std::size_t>(j));
        }
    }
    std::vector<std::int32_t> smallest(count, -1);
    for (std::size_t v = 0; v < count; ++v) {
        std::int32_t& first = smallest[Find(parent, v)];
        if (first < 0) {
            first = static_cast<std::int32_t>(v);  // v ascends: the first met is the smallest
        }
        FUZZ_CHECK(comp[v] == first);
    }
    return 0;
}
