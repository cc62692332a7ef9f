// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The program's generator and how a test puts its own in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "TestDraws.h"
#include "Unit2.h"

namespace cc::graph {

namespace {

using test::ScriptedDraws;

bool OnTheGrid(const TPointRec& p) {
    return p.x >= 0 && p.x <= 99 && p.y >= 0 && p.y <= 99;
}

TEST(DrawsTest, TwoBuildsInARowScatterDifferentPoints) {
    ASSERT_NE(dynamic_cast<ClockSeededDraws*>(&CurrentDrawSource()), nullptr);
    TSI comp;
    Txy first;
    Txy second;
    Tmindex heads;

    FindComponents(20, 30, comp, first, heads);
    FindComponents(20, 30, comp, second, heads);

    EXPECT_NE(first, second);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), OnTheGrid));
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), OnTheGrid));
}

// Seeds that followed from a count of builds alone would make every start
// of the program show the same graphs; the clock has to count. Two fresh
// sources have made the same number of builds, so only the clock can tell
// them apart.
TEST(DrawsTest, SourcesSeededAtDifferentMomentsDrawDifferently) {
    ClockSeededDraws first;
    first.Reseed();
    const auto seeded = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() == seeded) {
    }
    ClockSeededDraws second;
    second.Reseed();

    std::vector<std::int32_t> fromFirst(40);
    std::vector<std::int32_t> fromSecond(40);
    first.DrawMany(fromFirst);
    second.DrawMany(fromSecond);
    EXPECT_NE(fromFirst, fromSecond);
}

// A clock that has stopped: two sources that read it seed alike.
std::int64_t StoppedClock() {
    return 1234567890123;
}

// A build draws its points through DrawMany: whatever the engine asks for
// at once, it must get what as many calls of Draw() would have given, in
// order, and nothing beside the values asked for may change. Checked on
// two equally seeded program generators over several builds, in stretches
// of every length a build asks for (up to 64 values) and more.
TEST(DrawsTest, DrawManyGivesWhatAsManyDrawsWouldFromTheSameSeed) {
    ClockSeededDraws many(StoppedClock);
    ClockSeededDraws one(StoppedClock);
    DrawSource& source = many;  // as a build calls it
    constexpr std::int32_t kUntouched = -7;
    for (int build = 0; build < 3; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        many.Reseed();
        one.Reseed();
        for (const std::size_t length :
             {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}, std::size_t{0},
              std::size_t{40}, std::size_t{333}}) {
            std::vector<std::int32_t> buffer(length + 2, kUntouched);
            source.DrawMany(std::span(buffer).subspan(1, length));
            EXPECT_EQ(buffer.front(), kUntouched);
            EXPECT_EQ(buffer.back(), kUntouched);
            for (std::size_t i = 1; i <= length; ++i) {
                ASSERT_EQ(buffer[i], one.Draw()) << "value " << i - 1 << " of " << length;
            }
        }
    }
}

// Two builds in a row start from different seeds even when the clock has
// not moved between them: the count of builds tells them apart.
TEST(DrawsTest, BuildsInARowDrawDifferentlyOnAStoppedClock) {
    ClockSeededDraws draws(StoppedClock);
    std::vector<std::vector<std::int32_t>> builds;
    for (int build = 0; build < 3; ++build) {
        draws.Reseed();
        builds.emplace_back(40);
        draws.DrawMany(builds.back());
    }
    EXPECT_NE(builds[0], builds[1]);
    EXPECT_NE(builds[1], builds[2]);
    EXPECT_NE(builds[0], builds[2]);
}

TEST(DrawsTest, ScopedSourcesNestAndRestoreTheOneBefore) {
    DrawSource& program = CurrentDrawSource();
    ScriptedDraws outer({});
    {
        const ScopedDrawSource outerScope(outer);
        ScriptedDraws inner({});
        {
            const ScopedDrawSource innerScope(inner);
            EXPECT_EQ(&CurrentDrawSource(), &inner);
        }
        EXPECT_EQ(&CurrentDrawSource(), &outer);
    }
    EXPECT_EQ(&CurrentDrawSource(), &program);
}

double ChiSquare(const std::vector<std::size_t>& counts, double expected) {
    double sum = 0;
    for (const std::size_t count : counts) {
        const double diff = static_cast<double>(count) - expected;
        sum += diff * diff / expected;
    }
    return sum;
}

struct UniformityCase {
    const char* name;
    std::size_t drawsPerSeed;
};

void PrintTo(const UniformityCase& c, std::ostream* out) {
    *out << c.name;
}

class UniformityTest : public testing::TestWithParam<UniformityCase> {};

// A million draws, as single values over 100 bins and as (x, y) pairs over
// 10000. The bounds sit about eight standard deviations either side of the
// mean (99 and 9999), so a sound generator essentially never fails, while
// a skewed one, a lattice or a value that predicts the next one does.
TEST_P(UniformityTest, DrawsCoverTheGridEvenly) {
    constexpr std::size_t kDraws = 1000000;
    ClockSeededDraws draws;
    std::vector<std::size_t> singles(100);
    std::vector<std::size_t> pairs(std::size_t{100} * 100);
    std::size_t offGrid = 0;
    std::int32_t x = 0;
    for (std::size_t i = 0; i < kDraws; ++i) {
        if (i % GetParam().drawsPerSeed == 0) {
            draws.Reseed();
        }
        const std::int32_t value = draws.Draw();
        if (value < 0 || value > 99) {
            ++offGrid;
            continue;
        }
        ++singles[static_cast<std::size_t>(value)];
        if (i % 2 == 0) {
            x = value;
        } else {
            ++pairs[static_cast<std::size_t>(x) * 100 + static_cast<std::size_t>(value)];
        }
    }

    ASSERT_EQ(offGrid, 0U);
    const double single = ChiSquare(singles, kDraws / 100.0);
    EXPECT_GT(single, 40.0);
    EXPECT_LT(single, 210.0);
    const double paired = ChiSquare(pairs, kDraws / 2.0 / 10000.0);
    EXPECT_GT(paired, 8900.0);
    EXPECT_LT(paired, 11100.0);
}

// Builds of 20 points reseed every 40 draws, so the start of each stream
// has to be as even as the rest of it.
INSTANTIATE_TEST_SUITE_P(Seeding, UniformityTest,
                         testing::Values(UniformityCase{"OneSeed", 1000000},
                                         UniformityCase{"ReseededPerBuild", 40},
                                         UniformityCase{"ReseededPerPoint", 2}),
                         [](const testing::TestParamInfo<UniformityCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace

}  // namespace cc::graph
