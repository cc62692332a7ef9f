// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Lightning.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Backdrop.h"
#include "Random.h"

namespace cc::pictures {

namespace {

// Lightning must stay clear of the boxes (plus a margin, so JPEG ringing from bright cores does
// not reach into them). Points that land inside are pushed right or down, where the open sky is.
constexpr double kKeepOutMargin = 10.0;
constexpr double kKeepOutX0 = kLeftBoxX0 - kKeepOutMargin;
constexpr double kKeepOutX1 = kRightBoxX1 + 1 + kKeepOutMargin;
constexpr double kKeepOutY0 = kBoxY0 - kKeepOutMargin;
constexpr double kKeepOutY1 = kBoxY1 + 1 + kKeepOutMargin;

Vec keptOut(Vec p) {
    if (p.x <= kKeepOutX0 || p.x >= kKeepOutX1 || p.y <= kKeepOutY0 || p.y >= kKeepOutY1) {
        return p;
    }
    if (kKeepOutX1 - p.x < kKeepOutY1 - p.y) {
        return {kKeepOutX1 + 0.5, p.y};
    }
    return {p.x, kKeepOutY1 + 0.5};
}

// Midpoint displacement: splits every segment, moving each midpoint sideways by a random share
// of the segment's length, until all segments are shorter than maxSegment.
std::vector<Vec> jagged(const std::vector<Vec>& waypoints, double roughness, double maxSegment,
                        SplitMix64& rng) {
    std::vector<Vec> pts = waypoints;
    bool split = true;
    while (split) {
        split = false;
        std::vector<Vec> next;
        next.reserve(pts.size() * 2);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec a = pts[i];
            const Vec b = pts[i + 1];
            next.push_back(a);
            if (length(b - a) > maxSegment) {
                const Vec mid = (a + b) * 0.5 + perp(b - a) * (roughness * rng.bell());
                next.push_back(keptOut(mid));
                split = true;
            }
        }
        next.push_back(pts.back());
        pts = std::move(next);
    }
    return pts;
}

std::vector<double> taper(std::size_t count, double from, double to) {
    std::vector<double> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        s[i] = from + (to - from) * t;
    }
    return s;
}

// Grows side branches off a strand, and branches off those down to the given depth.
void addBranches(const Strand& parent, int count, int depth, SplitMix64& rng,
                 std::vector<Strand>& out) {
    const std::size_t n = parent.points.size();
    if (depth <= 0 || n < 12) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(rng.range(0.08, 0.8) * static_cast<double>(n));
        const Vec start = parent.points[i];
        const Vec along =
            normalised(parent.points[std::min(n - 1, i + 5)] - parent.points[i >= 5 ? i - 5 : 0]);
        const double side = rng.uniform() < 0.5 ? -1.0 : 1.0;
        // Branches fork off at 20 to 50 degrees and lean downwards, as a bolt heads for the
        // ground.
        const Vec dir =
            normalised(along + perp(along) * (side * rng.range(0.35, 1.1)) + Vec{0.0, 0.35});
        const double rootStrength = parent.strength[i] * rng.range(0.45, 0.7);
        const double len = rng.range(22.0, 70.0) * (0.5 + rootStrength);
        const Vec end = keptOut(start + dir * len);
        const Vec bend = keptOut(start + dir * (len * 0.5) + perp(dir) * (len * 0.15 * rng.bell()));

        Strand branch;
        branch.points = jagged({start, bend, end}, 0.32, 2.5, rng);
        branch.strength = taper(branch.points.size(), rootStrength, 0.08);
        branch.halfWidth = parent.halfWidth * 0.6;
        addBranches(branch, count / 2, depth - 1, rng, out);
        out.push_back(std::move(branch));
    }
}

struct BoltPlan {
    std::vector<Vec> waypoints;
    double strength;     // at the start
    double endStrength;  // at the end: bolts that stop in mid-air fade out
    double halfWidth;
    int branches;
};

}  // namespace

std::vector<Bolt> planLightning() {
    // Waypoints set the large shape; the PRNG adds the jagged detail and the branches.
    const std::vector<BoltPlan> plans = {
        // The main bolt: down the open strip on the right, then off to the lower left.
        {{{326, -6}, {312, 60}, {322, 128}, {300, 182}, {252, 228}, {214, 290}}, 1.0, 0.8, 1.05, 7},
        // Forks off the main bolt and runs left under the boxes.
        {{{300, 182}, {244, 192}, {188, 186}, {152, 214}, {136, 252}}, 0.65, 0.1, 0.8, 4},
        // From the left edge across the bottom.
        {{{-6, 200}, {40, 214}, {92, 246}, {118, 290}}, 0.85, 0.7, 0.85, 5},
        // A fainter one further away, at the right edge.
        {{{368, 150}, {346, 196}, {352, 240}, {330, 290}}, 0.5, 0.4, 0.6, 3},
    };

    SplitMix64 rng(0x5eed'2b0c'7a11'0001ULL);
    std::vector<Bolt> bolts;
    for (const BoltPlan& plan : plans) {
        Bolt bolt;
        bolt.waypoints = plan.waypoints;
        bolt.strength = plan.strength;
        Strand trunk;
        trunk.points = jagged(plan.waypoints, 0.36, 2.5, rng);
        trunk.strength = taper(trunk.points.size(), plan.strength, plan.endStrength);
        trunk.halfWidth = plan.halfWidth;
        addBranches(trunk, plan.branches, 2, rng, bolt.strands);
        bolt.strands.push_back(std::move(trunk));
        bolts.push_back(std::move(bolt));
    }
    return bolts;
}

}  // namespace cc::pictures
