// What a build should produce, worked out the slow, literal way, to check
// the engine against; and helpers to read an engine's lists back.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "Unit2.h"

// So that failed comparisons of points print readably.
inline void PrintTo(const TPointRec& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

namespace graph_test {

using Lists = std::vector<std::vector<std::int32_t>>;

// The vertices of list k, head first. A list longer than `limit` is cut
// there (and one extra -1 appended) so that a cycle fails a test instead of
// hanging it.
inline std::vector<std::int32_t> Walk(const Tmindex& heads, std::size_t k, std::size_t limit) {
    std::vector<std::int32_t> out;
    for (PAdjNode p = heads[k]; p; p = p->next) {
        if (out.size() == limit) {
            out.push_back(-1);
            break;
        }
        out.push_back(p->vertex);
    }
    return out;
}

inline Lists WalkAll(const Tmindex& heads) {
    Lists lists(heads.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        lists[k] = Walk(heads, k, heads.size());
    }
    return lists;
}

// The points a script of draws describes: x, then y, per vertex.
inline Txy PointsOf(const std::vector<std::int32_t>& script) {
    Txy xy(script.size() / 2);
    for (std::size_t i = 0; i < xy.size(); ++i) {
        xy[i] = TPointRec{script[2 * i], script[2 * i + 1]};
    }
    return xy;
}

// The rule of joining, literally: the distance of a and b, truncated to a
// whole number, is at most d.
inline bool Joined(const TPointRec& a, const TPointRec& b, std::int32_t d) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const auto distance = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
    return distance <= d;
}

// l is in list k when Joined; each list in descending vertex order.
inline Lists ReferenceLists(const Txy& xy, std::int32_t d) {
    const std::size_t n = xy.size();
    Lists lists(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t l = n; l-- > 0;) {
            if (Joined(xy[k], xy[l], d)) {
                lists[k].push_back(static_cast<std::int32_t>(l));
            }
        }
    }
    return lists;
}

// Union-find over the edges of `lists`, each set rooted at its smallest
// vertex: the component number every vertex should get.
inline TSI ReferenceComponents(const Lists& lists) {
    std::vector<std::size_t> parent(lists.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const auto find = [&parent](std::size_t v) {
        while (parent[v] != v) {
            parent[v] = parent[parent[v]];
            v = parent[v];
        }
        return v;
    };
    for (std::size_t k = 0; k < lists.size(); ++k) {
        for (const std::int32_t l : lists[k]) {
            const std::size_t a = find(k);
            const std::size_t b = find(static_cast<std::size_t>(l));
            if (a < b) {
                parent[b] = a;
            } else {
                parent[a] = b;
            }
        }
    }
    TSI comp(lists.size());
    for (std::size_t v = 0; v < lists.size(); ++v) {
        comp[v] = static_cast<std::int32_t>(find(v));
    }
    return comp;
}

// 2n draws spread over the whole grid.
inline std::vector<std::int32_t> RandomScript(std::uint32_t seed, std::int32_t n) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> coordinate(0, 99);
    std::vector<std::int32_t> script(static_cast<std::size_t>(n) * 2);
    for (std::int32_t& value : script) {
        value = coordinate(random);
    }
    return script;
}

// One random build: its size, reach and the draws that scatter its points.
struct RandomBuild {
    std::int32_t n = 0;
    std::int32_t d = 0;
    std::vector<std::int32_t> script;
};

// Draws for build.n points, all inside a square of side `spread` placed at
// random on the grid.
inline void ScatterInSquare(std::mt19937& random, std::int32_t spread, RandomBuild& build) {
    const std::int32_t corner =
        std::uniform_int_distribution<std::int32_t>(0, 100 - spread)(random);
    std::uniform_int_distribution<std::int32_t> coordinate(corner, corner + spread - 1);
    build.script.resize(static_cast<std::size_t>(build.n) * 2);
    for (std::int32_t& value : build.script) {
        value = coordinate(random);
    }
}

// Builds over n 0-40 and d -3-150, with now and then an extreme d. Points
// are sometimes packed into a small square of the grid so that shared
// positions and long chains turn up often.
inline std::vector<RandomBuild> RandomBuilds(std::uint32_t seed, std::size_t count) {
    constexpr auto kExtremeReaches = std::to_array<std::int32_t>(
        {INT32_MIN, INT32_MIN + 1, -1000000, 141, 1000000, INT32_MAX - 1, INT32_MAX});
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> pickN(0, 40);
    std::uniform_int_distribution<std::int32_t> pickD(-3, 150);
    std::uniform_int_distribution<std::size_t> pickExtreme(0, kExtremeReaches.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    constexpr auto kSpreads = std::to_array<std::int32_t>({3, 12, 40, 100});
    std::uniform_int_distribution<std::size_t> pickSpread(0, kSpreads.size() - 1);

    std::vector<RandomBuild> builds;
    builds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        RandomBuild build;
        build.n = pickN(random);
        build.d = percent(random) < 8 ? kExtremeReaches.at(pickExtreme(random)) : pickD(random);
        ScatterInSquare(random, kSpreads.at(pickSpread(random)), build);
        builds.push_back(std::move(build));
    }
    return builds;
}

// Builds of many points, over every way the engine may build: rows of bits
// of one word and of several, rows of the grid, reaches from negative to
// beyond the grid. Points spread as in RandomBuilds.
inline std::vector<RandomBuild> LargeRandomBuilds(std::uint32_t seed, std::size_t count) {
    constexpr auto kCounts =
        std::to_array<std::int32_t>({63, 64, 65, 100, 127, 128, 129, 200, 300, 700, 2000});
    constexpr auto kReaches = std::to_array<std::int32_t>(
        {INT32_MIN, -1, 0,  1,  2,  5,  9,  10,  11,  19,  20,  24,       25,
         26,        32, 33, 49, 50, 98, 99, 100, 139, 140, 141, INT32_MAX});
    constexpr auto kSpreads = std::to_array<std::int32_t>({3, 12, 40, 100, 100});
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pickN(0, kCounts.size() - 1);
    std::uniform_int_distribution<std::size_t> pickD(0, kReaches.size() - 1);
    std::uniform_int_distribution<std::size_t> pickSpread(0, kSpreads.size() - 1);

    std::vector<RandomBuild> builds;
    builds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        RandomBuild build;
        build.n = kCounts.at(pickN(random));
        build.d = kReaches.at(pickD(random));
        ScatterInSquare(random, kSpreads.at(pickSpread(random)), build);
        builds.push_back(std::move(build));
    }
    // Besides the random picks, every short reach at the largest counts,
    // spread wide and packed, so that the builds for many points and short
    // lists are always among them.
    for (const std::int32_t n : {1000, 2000}) {
        for (const std::int32_t d : {0, 1, 5, 10, 15}) {
            for (const std::int32_t spread : {100, 12}) {
                RandomBuild build;
                build.n = n;
                build.d = d;
                ScatterInSquare(random, spread, build);
                builds.push_back(std::move(build));
            }
        }
    }
    return builds;
}

}  // namespace graph_test
