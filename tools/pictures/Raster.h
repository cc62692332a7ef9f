// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What the pictures are computed with: points and colours in double
// precision, with only +, -, *, /, sqrt and floor (correctly rounded by IEEE
// 754, so the same on every CPU and libm), and rows of pixels copied into a
// QImage.
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace cc::pictures {

// 72 dots per inch, as the JFIF density and the PNG pHYs chunk record it.
constexpr int kDotsPerMeter72Dpi = 2835;

struct Vec {
    double x;
    double y;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
inline double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline Vec perp(Vec a) {
    return {-a.y, a.x};
}

// sqrt is correctly rounded by IEEE 754, so it is as reproducible as + and *.
inline double length(Vec a) {
    return std::sqrt(dot(a, a));
}

inline Vec normalised(Vec a) {
    const double len = length(a);
    return len > 0.0 ? a * (1.0 / len) : Vec{1.0, 0.0};
}

inline double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

inline double distanceToSegment(Vec p, Vec a, Vec b) {
    const Vec d = b - a;
    const double dd = dot(d, d);
    const double t = dd > 0.0 ? clamp01(dot(p - a, d) / dd) : 0.0;
    return length(p - (a + d * t));
}

// floor, not lround: lround rounds x itself, while the pictures were made by rounding x + 0.5,
// which differs when that sum rounds up to the next integer. floor is exact in every libm.
inline int toByte(double v) {
    return static_cast<int>(std::floor(clamp01(v) * 255.0 + 0.5));
}

// Rows are built as QRgb values and copied in, as scanLine() only hands out bytes. Both formats
// used here store a pixel as one native-endian QRgb.
inline void setRow(QImage& image, int y, const std::vector<QRgb>& row) {
    std::memcpy(image.scanLine(y), row.data(), row.size() * sizeof(QRgb));
}

struct Colour {
    double r;
    double g;
    double b;
};

}  // namespace cc::pictures
