// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The drawn graph in words, for a screen reader: how many points, edges and
// components it has and which vertices make up each component, in Russian
// like the rest of the window ("5 точек, 3 ребра, 2 компоненты: {0, 1, 3},
// {2, 4}").
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Unit2.h"

namespace cc::ui {

// What the description tells, counted from the engine's results.
struct GraphCounts {
    std::int64_t points = 0;
    std::int64_t edges = 0;  // unordered pairs of distinct vertices
    // The vertices of each component in ascending order, the components in
    // the order of their numbers (each one's smallest vertex).
    std::vector<std::vector<std::int32_t>> components;

    friend bool operator==(const GraphCounts&, const GraphCounts&) = default;
};

[[nodiscard]] GraphCounts CountGraph(const cc::graph::TSI& comp, const cc::graph::Tmindex& heads);

// The three forms a Russian noun takes after a number: 1 (and 21, 31, ...),
// 2 to 4 (and 22 to 24, ...), and the rest, 11 to 14 included.
enum class RussianPlural { One, Few, Many };
[[nodiscard]] RussianPlural RussianPluralOf(std::int64_t count);

// "5 точек": the number and the noun's form for it.
[[nodiscard]] QString CountOf(std::int64_t count, const char* one, const char* few,
                              const char* many);

[[nodiscard]] QString DescribeGraph(const GraphCounts& counts);

}  // namespace cc::ui
