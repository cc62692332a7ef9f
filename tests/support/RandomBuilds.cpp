// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "RandomBuilds.h"

#include <array>
#include <climits>
#include <random>
#include <utility>

namespace cc::test {

namespace {

// Draws for build.n points, all inside a square of side `spread` placed at
// random on the grid.
void ScatterInSquare(std::mt19937& random, std::int32_t spread, RandomBuild& build) {
    // The corner stops at 100 - spread so that the whole square stays on coordinates 0 to 99: a
    // spread of 12 puts the corner at 88 at most, and the draws then end at 99. A spread of 100
    // leaves only corner 0. The spread must lie in 1 to 100, or a distribution would get its
    // bounds reversed.
    const std::int32_t corner =
        std::uniform_int_distribution<std::int32_t>(0, 100 - spread)(random);
    std::uniform_int_distribution<std::int32_t> coordinate(corner, corner + spread - 1);
    build.script.resize(static_cast<std::size_t>(build.n) * 2);
    for (std::int32_t& value : build.script) {
        value = coordinate(random);
    }
}

}  // namespace

// The same seed gives the same script only with the same standard library: the standard fixes the
// numbers of mt19937, but not how uniform_int_distribution maps them to a range.
std::vector<std::int32_t> RandomScript(std::uint32_t seed, std::int32_t n) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> coordinate(0, 99);
    std::vector<std::int32_t> script(static_cast<std::size_t>(n) * 2);
    for (std::int32_t& value : script) {
        value = coordinate(random);
    }
    return script;
}

std::vector<RandomBuild> RandomBuilds(std::uint32_t seed, std::size_t count) {
    // 141 is past the longest distance on the grid, 99 * sqrt(2), about 140.007. The ends of the
    // int32 range catch arithmetic such as d + 1 or -d that overflows, and a million catches d * d
    // kept in 32 bits.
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
        // All picks share one generator, so their order is part of what a seed means: adding,
        // dropping or swapping a draw changes every build after it.
        build.n = pickN(random);
        build.d = percent(random) < 8 ? kExtremeReaches.at(pickExtreme(random)) : pickD(random);
        ScatterInSquare(random, kSpreads.at(pickSpread(random)), build);
        builds.push_back(std::move(build));
    }
    return builds;
}

// Returns count + 20 builds: the random ones first, then 2 sizes by 5 reaches by 2 spreads.
std::vector<RandomBuild> LargeRandomBuilds(std::uint32_t seed, std::size_t count) {
    constexpr auto kCounts =
        std::to_array<std::int32_t>({63, 64, 65, 100, 127, 128, 129, 200, 300, 700, 2000});
    constexpr auto kReaches = std::to_array<std::int32_t>(
        {INT32_MIN, -1, 0,  1,  2,  5,  9,  10,  11,  19,  20,  24,       25,
         26,        32, 33, 49, 50, 98, 99, 100, 139, 140, 141, INT32_MAX});
    // 100 is listed twice so that two picks in five spread over the whole grid.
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
            // A spread of 12 has 144 positions, so 2000 points put about 14 on each.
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

}  // namespace cc::test
