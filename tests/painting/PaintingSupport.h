// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What a paint of known points must draw, worked out from the drawing rules
// alone, and a source of points that gives every paint the same graph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Color.h"
#include "RecordingCanvas.h"
#include "TestDraws.h"

namespace painting_test {

using namespace cc::platform;
using cc::test::Call;
using cc::test::RecordingCanvas;
using cc::test::Replay;

struct Point {
    int x;
    int y;
};

using Lists = std::vector<std::vector<int>>;

// Packed as the canvas takes colours: red in the low byte, then green, then
// blue. Spelt out here rather than taken from Color.h, which has its own test.
constexpr TColor Packed(int red, int green, int blue) {
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8U) |
           (static_cast<TColor>(blue) << 16U);
}

constexpr TColor kWhite = Packed(255, 255, 255);

// Red = (255 / n) * component, green = blue = 255 - red.
constexpr TColor ExpectedComponentColour(int n, int component) {
    const int red = (255 / n) * component;
    return Packed(red, 255 - red, 255 - red);
}

// The whole sequence of canvas calls one paint makes for these points,
// component numbers and adjacency lists (each list head first).
inline std::vector<Call> ExpectedPaint(const std::vector<Point>& points,
                                       const std::vector<int>& comp, const Lists& lists) {
    const int n = static_cast<int>(points.size());
    std::vector<Call> calls;
    calls.push_back(Call::Brush(kWhite));
    calls.push_back(Call::Pen(kWhite));
    for (const Point& p : points) {
        calls.push_back(Call::Ellipse(p.x, p.y, p.x + 5, p.y + 5));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point p = points[i];
        const TColor colour = ExpectedComponentColour(n, comp[i]);
        calls.push_back(Call::Brush(colour));
        calls.push_back(Call::Pen(colour));
        calls.push_back(Call::Ellipse(p.x + 150, p.y, p.x + 155, p.y + 5));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point from = points[i];
        for (const int v : lists[i]) {
            const Point to = points[static_cast<std::size_t>(v)];
            calls.push_back(Call::Pen(kWhite));
            calls.push_back(Call::MoveTo(from.x + 2, from.y + 2));
            calls.push_back(Call::LineTo(to.x + 2, to.y + 2));
            calls.push_back(Call::Pen(ExpectedComponentColour(n, comp[i])));
            calls.push_back(Call::MoveTo(from.x + 152, from.y + 2));
            calls.push_back(Call::LineTo(to.x + 152, to.y + 2));
        }
    }
    return calls;
}

// Gives every build the same points: each Reseed starts the list again.
// Pixel tests need this, since Qt may paint a widget more than once per
// grab; a build that wants more points than there are throws.
inline cc::test::ScriptedDraws EveryBuildDraws(const std::vector<Point>& points) {
    std::vector<std::int32_t> script;
    script.reserve(2 * points.size());
    for (const Point& p : points) {
        script.push_back(p.x);
        script.push_back(p.y);
    }
    return cc::test::ScriptedDraws(std::move(script), cc::test::ScriptedDraws::Playback::EachBuild);
}

}  // namespace painting_test
