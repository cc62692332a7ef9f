// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Each way of finding the points within reach (the rows of bits, the grid
// rows), and each build of the lists by them, run on its own, whatever the
// number of points, against the literal rule of joining: on a table of
// point sets and reaches and on the random builds the engine's own tests
// use.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BitRows.h"
#include "DistanceRule.h"
#include "RandomBuilds.h"
#include "ReferenceEngine.h"
#include "RowSearch.h"
#include "Scratch.h"
#include "Unit2.h"
#include "large/GridRows.h"
#include "large/RowsUnvisited.h"

namespace cc::graph {

namespace {

using test::Joined;
using test::Lists;
using test::PointsOf;

// Per point k, the points joined to it in rising order, itself included.
Lists Expected(const Txy& xy, std::int32_t d) {
    Lists found(xy.size());
    for (std::size_t k = 0; k < xy.size(); ++k) {
        for (std::size_t l = 0; l < xy.size(); ++l) {
            if (Joined(xy[k], xy[l], d)) {
                found[k].push_back(static_cast<std::int32_t>(l));
            }
        }
    }
    return found;
}

// What the rows of bits found, read bit by bit from each row, with what
// they say of themselves checked on the way: the count of each row, the
// total, and no bit set past the last point.
Lists ByBitRows(const Txy& xy, std::int32_t d) {
    Scratch scratch;
    BitRows rows(xy.size(), scratch);
    for (std::size_t l = 0; l < xy.size(); ++l) {
        rows.Place(l, xy[l].x, xy[l].y);
    }
    rows.Join(SquaredReach(d));

    EXPECT_EQ(rows.Words(), (xy.size() + 63) / 64);
    Lists found(xy.size());
    std::size_t total = 0;
    for (std::size_t k = 0; k < xy.size(); ++k) {
        const std::span<const std::uint64_t> row = rows.Row(k);
        std::size_t count = 0;
        for (std::size_t w = 0; w < row.size(); ++w) {
            count += static_cast<std::size_t>(std::popcount(row[w]));
            for (std::size_t bit = 0; bit < 64; ++bit) {
                if ((row[w] >> bit & 1U) != 0) {
                    found[k].push_back(static_cast<std::int32_t>(w * 64 + bit));
                }
            }
        }
        EXPECT_EQ(rows.Count(k), count) << "row " << k;
        total += count;

        std::vector<std::int32_t> visited;
        rows.ForEachInRow(k, [&visited](std::int32_t l) { visited.push_back(l); });
        EXPECT_EQ(visited, found[k]) << "ForEachInRow of row " << k;
    }
    EXPECT_EQ(rows.Total(), total);
    return found;
}

// What the grid rows found: the runs within reach of each point, joined
// and sorted. A point in two runs shows up twice.
Lists ByGridRows(const Txy& xy, std::int32_t d) {
    Scratch scratch;
    GridRows grid(xy.size(), scratch);
    for (std::size_t v = 0; v < xy.size(); ++v) {
        grid.Place(v, xy[v].x, xy[v].y);
    }
    grid.Sort(SquaredReach(d));

    Lists found(xy.size());
    for (std::size_t k = 0; k < xy.size(); ++k) {
        grid.ForRunsWithinReach(xy[k].x, xy[k].y, [&](std::span<const std::int32_t> run) {
            found[k].insert(found[k].end(), run.begin(), run.end());
        });
        std::sort(found[k].begin(), found[k].end());
    }
    return found;
}

// The lists a whole build makes on its own, whatever the number of points,
// walked and each turned round: the plain build's lists are in descending
// order, so this is Expected exactly when the build's lists are the plain
// build's, node for node. No build is asked for a negative reach:
// FindComponents makes no lists then.
template <typename MakeLists>
Lists ListsBuilt(const Txy& xy, std::int32_t d, MakeLists makeLists) {
    const std::int32_t reach = SquaredReach(d);
    if (reach < 0) {
        return Lists(xy.size());
    }
    Scratch scratch;
    Tmindex heads(xy.size());
    makeLists(reach, heads, scratch);
    Lists found = test::WalkAll(heads);
    for (std::vector<std::int32_t>& list : found) {
        std::reverse(list.begin(), list.end());
    }
    return found;
}

Lists ByBitRowsLists(const Txy& xy, std::int32_t d) {
    return ListsBuilt(xy, d, [&xy](std::int32_t reach, Tmindex& heads, Scratch& scratch) {
        BuildByBitRows(xy, reach, heads, scratch);
    });
}

Lists ByGridRowsLists(const Txy& xy, std::int32_t d) {
    return ListsBuilt(xy, d, [&xy](std::int32_t reach, Tmindex& heads, Scratch& scratch) {
        BuildByGridRows(xy, reach, heads, scratch);
    });
}

struct Build {
    const char* name;
    Lists (*find)(const Txy&, std::int32_t);
};

void PrintTo(const Build& build, std::ostream* out) {
    *out << build.name;
}

const auto kBuilds = std::to_array<Build>({{"BitRows", ByBitRows},
                                           {"GridRows", ByGridRows},
                                           {"BitRowsLists", ByBitRowsLists},
                                           {"GridRowsLists", ByGridRowsLists}});

std::string BuildName(const testing::TestParamInfo<Build>& test) {
    return test.param.name;
}

// --- A table of point sets, each under every reach below. ---

const auto kReaches = std::to_array<std::int32_t>(
    {INT32_MIN, -1, 0, 1, 2, 5, 6, 10, 50, 99, 100, 101, 139, 140, 141, INT32_MAX});

// The points are x, y pairs; a count and a spread scatter that many points
// at random in a square of that side in the grid's corner instead.
struct PointSet {
    const char* name;
    std::vector<std::int32_t> points;
    std::int32_t count = 0;
    std::int32_t spread = 0;
};

void PrintTo(const PointSet& set, std::ostream* out) {
    *out << set.name;
}

Txy PointsIn(const PointSet& set) {
    if (set.count == 0) {
        return PointsOf(set.points);
    }
    std::mt19937 random(static_cast<std::uint32_t>(set.count * 1000 + set.spread));
    std::uniform_int_distribution<std::int32_t> coordinate(0, set.spread - 1);
    Txy xy(static_cast<std::size_t>(set.count));
    for (TPointRec& p : xy) {
        p = TPointRec{coordinate(random), coordinate(random)};
    }
    return xy;
}

// A row of points one apart along the top of the grid, the last at x = 99.
PointSet Row(const char* name, std::int32_t count) {
    PointSet set{name, {}};
    for (std::int32_t i = 0; i < count; ++i) {
        set.points.push_back(kGridSize - count + i);
        set.points.push_back(0);
    }
    return set;
}

// Count times the same position.
PointSet OnePlace(const char* name, std::int32_t count) {
    PointSet set{name, {}};
    for (std::int32_t i = 0; i < count; ++i) {
        set.points.push_back(42);
        set.points.push_back(99);
    }
    return set;
}

const std::vector<PointSet> kPointSets{
    {"NoPoints", {}},
    {"OnePoint", {37, 58}},
    {"Corners", {0, 0, 99, 99, 0, 99, 99, 0}},
    // Around (0, 0): on and either side of reaches 1, 5, 100 and 140.
    {"Boundaries",
     {0, 0, 1, 1, 2, 0, 0, 2, 4, 4, 4, 5, 5, 5, 60, 80, 60, 81, 61, 81, 99, 99, 98, 99}},
    // Sixteen tests a step: one short of a step, a whole one, one over.
    Row("Row15", 15),
    Row("Row16", 16),
    Row("Row17", 17),
    // One word a row, then a second one just begun.
    OnePlace("OnePlace64", 64),
    OnePlace("OnePlace65", 65),
    Row("Row100", 100),
    {"Packed130", {}, 130, 12},
    {"Spread200", {}, 200, 100},
};

using PointSetCase = std::tuple<Build, PointSet>;

class PointSetTest : public testing::TestWithParam<PointSetCase> {};

TEST_P(PointSetTest, FindsExactlyThePointsJoinedUnderEveryReach) {
    const auto& [build, set] = GetParam();
    const Txy xy = PointsIn(set);
    for (const std::int32_t d : kReaches) {
        SCOPED_TRACE("d = " + std::to_string(d));
        EXPECT_EQ(build.find(xy, d), Expected(xy, d));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PointSetTest,
                         testing::Combine(testing::ValuesIn(kBuilds),
                                          testing::ValuesIn(kPointSets)),
                         [](const testing::TestParamInfo<PointSetCase>& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::get<1>(test.param).name;
                         });

// --- The random builds of the engine's tests, straight into each build. ---

class RandomPointsTest : public testing::TestWithParam<Build> {};

TEST_P(RandomPointsTest, RandomBuildsFindExactlyThePointsJoined) {
    for (const test::RandomBuild& random : test::RandomBuilds(1618033U, 1500)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        const Txy xy = PointsOf(random.script);
        ASSERT_EQ(GetParam().find(xy, random.d), Expected(xy, random.d));
    }
}

TEST_P(RandomPointsTest, LargeRandomBuildsFindExactlyThePointsJoined) {
    for (const test::RandomBuild& random : test::LargeRandomBuilds(2718281U, 60)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        const Txy xy = PointsOf(random.script);
        ASSERT_EQ(GetParam().find(xy, random.d), Expected(xy, random.d));
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, RandomPointsTest, testing::ValuesIn(kBuilds), BuildName);

// --- What the search asks of the rows of bits. ---

// The highest neighbour still unvisited, found the slow way.
std::int32_t HighestUnvisited(const std::vector<std::int32_t>& neighbours,
                              const std::vector<bool>& unvisited) {
    const auto found = std::find_if(neighbours.rbegin(), neighbours.rend(), [&](std::int32_t l) {
        return unvisited[static_cast<std::size_t>(l)];
    });
    return found == neighbours.rend() ? -1 : *found;
}

// Visits the vertices in random order and, after each, asks every vertex
// for its highest unvisited neighbour.
template <typename Unvisited>
void CheckHighestNeighbours(const Txy& xy, std::int32_t d, Unvisited& set, const Lists& expected) {
    std::vector<bool> unvisited(xy.size(), true);
    std::vector<std::int32_t> order(xy.size());
    for (std::size_t v = 0; v < order.size(); ++v) {
        order[v] = static_cast<std::int32_t>(v);
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<std::uint32_t>(d)));
    for (const std::int32_t visited : order) {
        for (std::size_t k = 0; k < xy.size(); ++k) {
            ASSERT_EQ(set.HighestNeighbour(k), HighestUnvisited(expected[k], unvisited))
                << "vertex " << k << " before " << visited << " was visited";
            ASSERT_EQ(set.Has(static_cast<std::int32_t>(k)), unvisited[k]) << "vertex " << k;
        }
        set.Remove(visited);
        unvisited[static_cast<std::size_t>(visited)] = false;
    }
}

TEST(BitRowsSearchTest, HighestNeighbourIsTheHighestUnvisitedPointJoined) {
    for (const std::int32_t n : {1, 20, 64, 65, 130}) {
        for (const std::int32_t d : {0, 7, 30, 141}) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", d = " + std::to_string(d));
            const Txy xy = PointsIn(PointSet{"", {}, n, 40});
            Scratch scratch;
            BitRows rows(xy.size(), scratch);
            for (std::size_t l = 0; l < xy.size(); ++l) {
                rows.Place(l, xy[l].x, xy[l].y);
            }
            rows.Join(SquaredReach(d));
            const Lists expected = Expected(xy, d);

            RowsUnvisited many(rows, scratch);
            CheckHighestNeighbours(xy, d, many, expected);
            if (rows.Words() == 1) {
                OneWordRowsUnvisited one(rows);
                CheckHighestNeighbours(xy, d, one, expected);
            }
        }
    }
}

}  // namespace

}  // namespace cc::graph
