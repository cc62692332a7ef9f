// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Icon.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Raster.h"

namespace cc::pictures {

namespace {

// Each pixel is the average of a grid of samples, each sample taking the colour of the
// topmost shape under it.

struct IconNode {
    Vec at;
    Colour colour;
};

struct IconEdge {
    int from;
    int to;
    Colour colour;
};

struct IconLayout {
    std::vector<IconNode> nodes;
    std::vector<IconEdge> edges;
    double nodeRadius = 0.0;
    double edgeHalfWidth = 0.0;
    double cornerRadius = 0.0;
    double inset = 0.0;      // gap between the picture's edge and the rounded square
    double ringWidth = 0.0;  // dark ring around each node that parts it from the edges; 0 for none
};

constexpr Colour kCyan{0.0, 1.0, 1.0};
constexpr Colour kCyanEdge{0.25, 0.8, 0.9};
constexpr Colour kRed{1.0, 0.27, 0.27};
constexpr Colour kRedEdge{0.92, 0.3, 0.32};
constexpr Colour kLoneNode{0.94, 0.94, 0.98};
constexpr Colour kSquareTop{0.2, 0.22, 0.42};
constexpr Colour kSquareBottom{0.12, 0.13, 0.28};
constexpr Colour kSquareRim{0.32, 0.35, 0.6};

// From 32 pixels up: four cyan vertices, three red ones and a lone white one. Vertices sit on
// pixel centres so the discs come out round and even.
IconLayout fullLayout(int size) {
    const double side = size;
    const auto at = [side](double x, double y) {
        return Vec{static_cast<int>(x * side) + 0.5, static_cast<int>(y * side) + 0.5};
    };
    IconLayout l;
    l.nodes = {
        {at(0.27, 0.29), kCyan}, {at(0.58, 0.22), kCyan},     {at(0.45, 0.52), kCyan},
        {at(0.23, 0.72), kCyan}, {at(0.78, 0.50), kRed},      {at(0.75, 0.78), kRed},
        {at(0.52, 0.80), kRed},  {at(0.80, 0.22), kLoneNode},
    };
    l.edges = {
        {0, 1, kCyanEdge}, {1, 2, kCyanEdge}, {0, 2, kCyanEdge}, {2, 3, kCyanEdge},
        {4, 5, kRedEdge},  {5, 6, kRedEdge},  {4, 6, kRedEdge},
    };
    // Fixed minimums keep vertices and edges visible at 32 pixels.
    l.nodeRadius = std::max(side * 0.062, 2.5);
    l.edgeHalfWidth = std::max(side * 0.016, 0.75);
    l.cornerRadius = side * 0.18;
    l.inset = side >= 48 ? side * 0.03 : 0.5;
    l.ringWidth = side >= 48 ? side * 0.022 : 0.0;
    return l;
}

// At 16 pixels only two components of three vertices fit, with edges along pixel rows and
// columns so they stay sharp.
IconLayout tinyLayout() {
    IconLayout l;
    l.nodes = {
        {{3.5, 3.5}, kCyan}, {{9.5, 3.5}, kCyan},  {{3.5, 9.5}, kCyan},
        {{12.5, 7.5}, kRed}, {{12.5, 12.5}, kRed}, {{7.5, 12.5}, kRed},
    };
    l.edges = {{0, 1, kCyanEdge}, {0, 2, kCyanEdge}, {3, 4, kRedEdge}, {4, 5, kRedEdge}};
    l.nodeRadius = 1.7;
    l.edgeHalfWidth = 0.5;
    l.cornerRadius = 3.0;
    l.inset = 0.0;
    l.ringWidth = 0.0;
    return l;
}

bool insideRoundedSquare(Vec p, double lo, double hi, double radius) {
    if (p.x < lo || p.x > hi || p.y < lo || p.y > hi) {
        return false;
    }
    const double cx = std::clamp(p.x, lo + radius, hi - radius);
    const double cy = std::clamp(p.y, lo + radius, hi - radius);
    const Vec off = p - Vec{cx, cy};
    return dot(off, off) <= radius * radius;
}

// Colour of the topmost shape at p, or nothing outside the rounded square.
bool sampleIcon(const IconLayout& l, double size, Vec p, Colour& out) {
    const double lo = l.inset;
    const double hi = size - l.inset;
    if (!insideRoundedSquare(p, lo, hi, l.cornerRadius)) {
        return false;
    }
    const double rim = size >= 48 ? size / 64.0 : 0.0;
    if (rim > 0.0 && !insideRoundedSquare(p, lo + rim, hi - rim, l.cornerRadius - rim)) {
        out = kSquareRim;
    } else {
        const double t = clamp01((p.y - lo) / (hi - lo));
        out = {kSquareTop.r + (kSquareBottom.r - kSquareTop.r) * t,
               kSquareTop.g + (kSquareBottom.g - kSquareTop.g) * t,
               kSquareTop.b + (kSquareBottom.b - kSquareTop.b) * t};
    }
    for (const IconEdge& e : l.edges) {
        if (distanceToSegment(p, l.nodes[static_cast<std::size_t>(e.from)].at,
                              l.nodes[static_cast<std::size_t>(e.to)].at) <= l.edgeHalfWidth) {
            out = e.colour;
        }
    }
    for (const IconNode& n : l.nodes) {
        const Vec off = p - n.at;
        const double r2 = dot(off, off);
        const double ring = l.nodeRadius + l.ringWidth;
        if (l.ringWidth > 0.0 && r2 <= ring * ring) {
            out = kSquareBottom;
        }
        if (r2 <= l.nodeRadius * l.nodeRadius) {
            out = n.colour;
        }
    }
    return true;
}

}  // namespace

QImage drawIcon(int size) {
    const IconLayout layout = size > 16 ? fullLayout(size) : tinyLayout();
    constexpr int kGrid = 8;
    QImage image(size, size, QImage::Format_ARGB32);
    std::vector<QRgb> line(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0.0;
            double g = 0.0;
            double b = 0.0;
            int covered = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Vec p{x + (sx + 0.5) / kGrid, y + (sy + 0.5) / kGrid};
                    Colour c{};
                    if (sampleIcon(layout, size, p, c)) {
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++covered;
                    }
                }
            }
            QRgb& pixel = line[static_cast<std::size_t>(x)];
            if (covered == 0) {
                pixel = qRgba(0, 0, 0, 0);
                continue;
            }
            const double k = 1.0 / covered;
            pixel = qRgba(toByte(r * k), toByte(g * k), toByte(b * k),
                          toByte(static_cast<double>(covered) / (kGrid * kGrid)));
        }
        setRow(image, y, line);
    }
    image.setDotsPerMeterX(kDotsPerMeter72Dpi);
    image.setDotsPerMeterY(kDotsPerMeter72Dpi);
    return image;
}

}  // namespace cc::pictures
