// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// How components are numbered, by FindComponents and by LabelComponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RandomBuilds.h"
#include "ReferenceEngine.h"
#include "TestDraws.h"
#include "Unit2.h"

namespace cc::graph {

namespace {

using test::Lists;
using test::PointsOf;
using test::ReferenceComponents;
using test::ReferenceLists;
using test::ScriptedDraws;

// Checks that every component is numbered by its smallest vertex, along two paths. Whole builds
// run FindComponents on scripted draws, so the points are known beforehand, while lists made by
// hand go straight into LabelComponents. The expected numbers come from ReferenceComponents for
// random input, and from a table or a small function for the fixed layouts. Numberings of large
// inputs are compared through FirstDifference, which reports one index.
TSI ComponentsOf(ScriptedDraws& draws, std::int32_t n, std::int32_t d) {
    // FindComponents takes no draw source as an argument, so the scope has to be in place before
    // the call and last until it returns.
    const ScopedDrawSource scope(draws);
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(n, d, comp, xy, heads);
    return comp;
}

// Lists made by hand, each in the order given.
Tmindex MakeLists(const Lists& lists) {
    Tmindex heads(lists.size());
    for (std::size_t k = 0; k < lists.size(); ++k) {
        // Pushing at the front reverses the order, so each list is fed from its back: for {2, 0},
        // 0 goes in first and 2 lands before it.
        for (auto v = lists[k].rbegin(); v != lists[k].rend(); ++v) {
            heads.PushFront(k, *v);
        }
    }
    return heads;
}

// The first vertex where two numberings differ, or none; a million-entry
// mismatch is better reported by one index than by printing both.
std::string FirstDifference(const TSI& actual, const TSI& expected) {
    // The sizes must be settled first: std::mismatch below takes only the start of the expected
    // range and would read past its end if that were the shorter one.
    if (actual.size() != expected.size()) {
        return "size " + std::to_string(actual.size()) + " instead of " +
               std::to_string(expected.size());
    }
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end()) {
        return "";
    }
    return "comp[" + std::to_string(a - actual.begin()) + "] = " + std::to_string(*a) +
           " instead of " + std::to_string(*e);
}

TEST(LabellingTest, RandomBuildsNumberEachComponentByItsSmallestVertex) {
    for (const test::RandomBuild& random : test::RandomBuilds(99173U, 1500)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        ScriptedDraws draws(random.script);
        const TSI comp = ComponentsOf(draws, random.n, random.d);

        // The expected side works from the script alone and not from the points the build
        // returned, so a build that misplaced its points would not agree with itself here.
        const TSI expected = ReferenceComponents(ReferenceLists(PointsOf(random.script), random.d));
        ASSERT_EQ(comp, expected);
    }
}

TEST(LabellingTest, LargeRandomBuildsNumberEachComponentByItsSmallestVertex) {
    for (const test::RandomBuild& random : test::LargeRandomBuilds(31337U, 120)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        ScriptedDraws draws(random.script);
        const TSI comp = ComponentsOf(draws, random.n, random.d);

        const TSI expected = ReferenceComponents(ReferenceLists(PointsOf(random.script), random.d));
        ASSERT_EQ(FirstDifference(comp, expected), "");
    }
}

// Vertex k is the k-th point, and comp holds one expected number for each point.
struct ExampleCase {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    std::int32_t d;
    TSI comp;
};

void PrintTo(const ExampleCase& c, std::ostream* out) {
    *out << c.name;
}

// In ThreeComponents, vertices 0 and 2 lie 2 apart and share 0, vertices 3 and 4 lie 2 apart and
// share 3, and 1 stays alone. The last two rows differ only in reach: at 0, points in one place
// are joined, while a negative reach joins nothing, so each vertex keeps its own number.
const auto kExamples = std::to_array<ExampleCase>({
    // Joined only as the chain 0-3-2-1, 10 apart along a row.
    {"ChainRunning0321", {{0, 50}, {30, 50}, {20, 50}, {10, 50}}, 10, {0, 0, 0, 0}},
    {"ThreeComponents", {{10, 10}, {50, 50}, {12, 10}, {90, 90}, {90, 92}}, 5, {0, 1, 0, 3, 3}},
    {"InterleavedPairs", {{0, 0}, {99, 99}, {0, 1}, {98, 99}}, 1, {0, 1, 0, 1}},
    // The smallest vertex in the middle of its chain.
    {"SmallestInTheMiddle", {{40, 0}, {50, 50}, {20, 0}, {60, 0}, {0, 0}}, 20, {0, 1, 0, 0, 0}},
    {"AllApart", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0, {0, 1, 2, 3}},
    {"AllInOnePlace", {{7, 7}, {7, 7}, {7, 7}}, 0, {0, 0, 0}},
    {"NoListsAtAll", {{7, 7}, {7, 7}, {7, 7}}, -1, {0, 1, 2}},
});

class ExampleTest : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTest, NumbersAreTheSmallestVertexOfEachComponent) {
    const ExampleCase& c = GetParam();
    ScriptedDraws draws = ScriptedDraws::FromPoints(c.points);
    EXPECT_EQ(ComponentsOf(draws, static_cast<std::int32_t>(c.points.size()), c.d), c.comp);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExampleTest, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<ExampleCase>& test) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters and digits.
                             return std::string(test.param.name);
                         });

// comp[v] <= v, equal exactly for the smallest vertex of each component,
// whatever order the lists are in and whether or not they list themselves.
TEST(LabellingTest, HandMadeListsInAnyOrderAreNumberedLikeUnionFind) {
    // One seeded generator serves all the rounds, so an extra draw anywhere changes every later
    // round.
    std::mt19937 random(4321U);
    for (int round = 0; round < 400; ++round) {
        // Both ends are included, so rounds without a single vertex can occur.
        const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 30)(random);
        const double density = std::uniform_real_distribution<double>(0.0, 0.15)(random);
        const bool withSelf = round % 2 == 0;
        Lists lists(n);
        for (std::size_t k = 0; k < n; ++k) {
            if (withSelf) {
                lists[k].push_back(static_cast<std::int32_t>(k));
            }
            // Each pair is drawn once, with l above k, and entered in both lists. That keeps the
            // joining symmetric: 2 lists 5 exactly when 5 lists 2.
            for (std::size_t l = k + 1; l < n; ++l) {
                if (std::bernoulli_distribution(density)(random)) {
                    lists[k].push_back(static_cast<std::int32_t>(l));
                    lists[l].push_back(static_cast<std::int32_t>(k));
                }
            }
        }
        // The loops above leave each list in rising order, so without the shuffle only that order
        // would be tried.
        for (auto& list : lists) {
            std::shuffle(list.begin(), list.end(), random);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", n = " + std::to_string(n));

        // Starts with two stale entries, which the call has to replace whatever n is.
        TSI comp{-5, -5};
        LabelComponents(MakeLists(lists), comp);

        const TSI expected = ReferenceComponents(lists);
        ASSERT_EQ(comp, expected);
    }
}

TEST(LabellingTest, EmptyListsGiveEmptyNumbering) {
    TSI comp{3, 2, 1};
    LabelComponents(Tmindex(), comp);
    EXPECT_TRUE(comp.empty());
}

// --- Components too deep for a recursive search. ---

constexpr std::int32_t kDeep = 1000000;

// The vertices of a layout in chain order; -1 ends one chain and starts the
// next.
struct ChainCase {
    const char* name;
    // Functions rather than vectors, so the million entries are made when a test runs and not
    // while the table is initialised.
    std::vector<std::int32_t> (*order)();
    TSI (*expected)();
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::int32_t> Straight() {
    std::vector<std::int32_t> order(kDeep);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<std::int32_t> EvensThenOdds() {
    std::vector<std::int32_t> order;
    // One place more than the vertices, for the -1 between the two chains.
    order.reserve(kDeep + 1);
    for (std::int32_t v = 0; v < kDeep; v += 2) {
        order.push_back(v);
    }
    order.push_back(-1);
    for (std::int32_t v = 1; v < kDeep; v += 2) {
        order.push_back(v);
    }
    return order;
}

// The vertices in random order along the chain, vertex 0 half way.
std::vector<std::int32_t> Shuffled() {
    std::vector<std::int32_t> order = Straight();
    std::shuffle(order.begin(), order.end(), std::mt19937(77U));
    // Swapping keeps every vertex present exactly once. With 0 at position 500000, its component
    // stretches about half a million steps both ways.
    std::iter_swap(std::find(order.begin(), order.end(), 0), order.begin() + kDeep / 2);
    return order;
}

TSI AllZero() {
    TSI comp(kDeep, 0);
    return comp;
}

TSI ZeroForEvensOneForOdds() {
    TSI comp(kDeep);
    for (std::size_t v = 0; v < comp.size(); ++v) {
        comp[v] = static_cast<std::int32_t>(v % 2);
    }
    return comp;
}

// Each vertex lists itself and its neighbours along the chain.
Tmindex ChainLists(const std::vector<std::int32_t>& order) {
    Tmindex heads(kDeep);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int32_t v = order[i];
        // A separator is no vertex and has no list; cast to std::size_t, -1 would be a huge index.
        if (v < 0) {
            continue;
        }
        const auto k = static_cast<std::size_t>(v);
        // A neighbour of -1 is left out, which keeps the chains apart: in EvensThenOdds, 999998
        // lists 999996 and itself but not 1. The pushes run next, self, previous, so vertex 5 of
        // Straight is walked as 4, 5, 6.
        if (i + 1 < order.size() && order[i + 1] >= 0) {
            heads.PushFront(k, order[i + 1]);
        }
        heads.PushFront(k, v);
        if (i > 0 && order[i - 1] >= 0) {
            heads.PushFront(k, order[i - 1]);
        }
    }
    return heads;
}

// Every list flattened into one sequence, -1 after each; a list longer
// than the vertex count (a cycle) is cut there.
std::vector<std::int32_t> Flatten(const Tmindex& heads) {
    std::vector<std::int32_t> flat;
    // A chain vertex has at most three nodes, and the -1 makes four.
    flat.reserve(heads.size() * 4);
    for (std::size_t k = 0; k < heads.size(); ++k) {
        std::size_t length = 0;
        for (PAdjNode p = heads[k]; p && length <= heads.size(); p = p->next, ++length) {
            flat.push_back(p->vertex);
        }
        // Without the end mark, a node moved from one list to the next could go unseen: {1, 2}, {}
        // and {1}, {2} would both flatten to 1, 2.
        flat.push_back(-1);
    }
    return flat;
}

const auto kChains = std::to_array<ChainCase>({
    {"Straight", Straight, AllZero},
    {"EvensAndOddsInterleaved", EvensThenOdds, ZeroForEvensOneForOdds},
    {"Shuffled", Shuffled, AllZero},
});

class DeepChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(DeepChainTest, MillionVertexChainsAreNumberedWithoutTouchingTheLists) {
    const Tmindex heads = ChainLists(GetParam().order());
    // Copies the vertices out before labelling, since the lists are reached through pointers and a
    // second handle on them would show the same changes.
    const std::vector<std::int32_t> before = Flatten(heads);

    TSI comp;
    LabelComponents(heads, comp);

    EXPECT_EQ(FirstDifference(comp, GetParam().expected()), "");
    // Compared as a plain truth value, so a failure prints the message and not the long sequences.
    EXPECT_TRUE(Flatten(heads) == before) << "the lists changed";
}

INSTANTIATE_TEST_SUITE_P(Layouts, DeepChainTest, testing::ValuesIn(kChains),
                         [](const testing::TestParamInfo<ChainCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace

}  // namespace cc::graph
