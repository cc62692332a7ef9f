// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Random builds for the tests and benchmarks, from fixed seeds so that a
// failure can be reproduced: the draws of a build (a script for
// ScriptedDraws, TestDraws.h) and tables of sizes and reaches that cover
// every way the engine builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cc::test {

// 2n draws spread over the whole grid, x then y per point.
std::vector<std::int32_t> RandomScript(std::uint32_t seed, std::int32_t n);

// One random build: its size, reach and the draws that scatter its points.
struct RandomBuild {
    std::int32_t n = 0;
    std::int32_t d = 0;
    std::vector<std::int32_t> script;
};

// Builds over n 0-40 and d -3-150, with now and then an extreme d. Points
// are sometimes packed into a small square of the grid so that shared
// positions and long chains turn up often.
std::vector<RandomBuild> RandomBuilds(std::uint32_t seed, std::size_t count);

// Builds of many points, over every way the engine may build: rows of bits
// of one word and of several, rows of the grid, reaches from negative to
// beyond the grid. Points spread as in RandomBuilds.
std::vector<RandomBuild> LargeRandomBuilds(std::uint32_t seed, std::size_t count);

}  // namespace cc::test
