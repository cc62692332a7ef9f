// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Backdrop.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Lightning.h"
#include "Raster.h"

namespace cc::pictures {

namespace {

// Dark enough that white, cyan and red discs and lines stand out on it.
constexpr QRgb kBoxColour = 0xff262a52;
constexpr QRgb kDividerColour = 0xff07070c;

// Light falls off like 1 / (1 + u^2), lowered to reach zero at u == cutoff so each segment only
// has to touch the pixels near it.
double falloff(double u, double cutoff) {
    // With cutoff 5 this is 1/26, about 0.038. Subtracting it and dividing by the remainder keeps
    // the value 1 at u == 0 and gives 0.48 at u == 1. A cutoff of 0 would divide by zero.
    const double floor = 1.0 / (1.0 + cutoff * cutoff);
    const double v = (1.0 / (1.0 + u * u) - floor) / (1.0 - floor);
    return v > 0.0 ? v : 0.0;
}

// Holds one red, green and blue sum per pixel, row by row. Sums may go far above 1; they are
// brought into range only in toImage, so the order in which bolts are added hardly matters.
class LightField {
  public:
    LightField(int width, int height)
        : width_(width),
          height_(height),
          r_(pixelCount(), 0.0),
          g_(pixelCount(), 0.0),
          b_(pixelCount(), 0.0) {}

    // Adds one bolt. Within a bolt the brightest segment wins per pixel, so joints between
    // segments do not show as beads; separate bolts add up.
    void addBolt(const std::vector<Strand>& strands, double scale) {
        std::vector<double> core(pixelCount(), 0.0);
        std::vector<double> inner(pixelCount(), 0.0);
        std::vector<double> outer(pixelCount(), 0.0);
        for (const Strand& s : strands) {
            // Strength is read at the same indices as the points, so a strand needs one strength
            // per point. Writing i + 1 < size keeps an empty strand from wrapping around; a single
            // point draws nothing.
            for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                splatSegment(s.points[i] * scale, s.points[i + 1] * scale, s.strength[i],
                             s.strength[i + 1], s.halfWidth * scale, scale, core, inner, outer);
            }
        }
        const Colour coreColour{1.35, 1.3, 1.4};
        const Colour innerColour{0.78, 0.5, 1.0};
        const Colour outerColour{0.3, 0.07, 0.55};
        for (std::size_t p = 0; p < pixelCount(); ++p) {
            r_[p] += core[p] * coreColour.r + inner[p] * innerColour.r + outer[p] * outerColour.r;
            g_[p] += core[p] * coreColour.g + inner[p] * innerColour.g + outer[p] * outerColour.g;
            b_[p] += core[p] * coreColour.b + inner[p] * innerColour.b + outer[p] * outerColour.b;
        }
    }

    // A faint wide glow around a bolt's coarse path, as if it lit up the air and clouds.
    void addHaze(const std::vector<Vec>& path, double strength, double scale) {
        const Colour hazeColour{0.075, 0.018, 0.15};
        const double sigma = kHazeSigma * scale;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Vec c{x + 0.5, y + 0.5};
                // A path with fewer than two points keeps this distance, which leaves practically
                // no haze. Unlike the glow of a segment, haze has no cutoff, so every pixel is
                // visited.
                double dist = 1e9;
                for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                    dist =
                        std::min(dist, distanceToSegment(c, path[i] * scale, path[i + 1] * scale));
                }
                const double u = dist / sigma;
                const double h = strength / (1.0 + u * u);
                const std::size_t p = index(x, y);
                r_[p] += h * hazeColour.r;
                g_[p] += h * hazeColour.g;
                b_[p] += h * hazeColour.b;
            }
        }
    }

    QImage toImage() const {
        QImage image(width_, height_, QImage::Format_RGB32);
        std::vector<QRgb> line(static_cast<std::size_t>(width_));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t p = index(x, y);
                double r = r_[p];
                double g = g_[p];
                double b = b_[p];
                // Where a channel overflows, spill the excess into the others: overexposed
                // light turns white instead of clipping to a flat saturated colour.
                const double peak = std::max({r, g, b});
                if (peak > 1.0) {
                    // For example, (1.08, 0.57, 1.55) peaks at 1.55 and spills 0.33, lifting green
                    // to 0.90 and so paling the violet.
                    const double spill = (peak - 1.0) * 0.6;
                    r += spill;
                    g += spill;
                    b += spill;
                }
                line[static_cast<std::size_t>(x)] = qRgb(toByte(r), toByte(g), toByte(b));
            }
            setRow(image, y, line);
        }
        return image;
    }

  private:
    static constexpr double kInnerSigma = 1.6;
    static constexpr double kOuterSigma = 7.0;
    // Counted in sigmas, whereas the sigmas are in 1x pixels. The outer glow thus ends 35 pixels
    // from the segment at 1x and 70 at 2x.
    static constexpr double kCutoff = 5.0;
    static constexpr double kHazeSigma = 24.0;

    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    void splatSegment(Vec a, Vec b, double sa, double sb, double halfWidth, double scale,
                      std::vector<double>& core, std::vector<double>& inner,
                      std::vector<double>& outer) const {
        const double innerSigma = kInnerSigma * scale;
        const double outerSigma = kOuterSigma * scale;
        const double reach = outerSigma * kCutoff;
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - reach));
        // The extra 1 makes up for the cast dropping the fraction. For a segment far outside the
        // picture the clamped range is empty and the loops do nothing.
        const int x1 = std::min(width_ - 1, static_cast<int>(std::max(a.x, b.x) + reach) + 1);
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::max(a.y, b.y) + reach) + 1);
        const Vec d = b - a;
        const double dd = dot(d, d);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec c{x + 0.5, y + 0.5};
                // Position of the nearest point along the segment, 0 at a and 1 at b. Two equal
                // points give dd == 0, where dividing would yield NaN, so the segment is treated
                // as the point a.
                const double t = dd > 0.0 ? clamp01(dot(c - a, d) / dd) : 0.0;
                const double dist = length(c - (a + d * t));
                if (dist >= reach) {
                    continue;
                }
                const double s = sa + (sb - sa) * t;
                const std::size_t p = index(x, y);
                // Coverage of a line of the given half width by a one-pixel-wide pixel; fainter
                // parts are thinner too.
                const double coreHalfWidth = halfWidth * (0.4 + 0.6 * s);
                // With halfWidth 1 and s 0.5 the core's half width is 0.7: full coverage up to 0.2
                // pixels from the line, none from 1.2 on.
                core[p] = std::max(core[p], s * clamp01(coreHalfWidth + 0.5 - dist));
                // The inner glow ends at 15 of its own sigmas, 24 pixels at 1x. That must stay
                // below the reach of 35, or the glow would stop at a visible edge.
                inner[p] = std::max(inner[p], s * falloff(dist / innerSigma, kCutoff * 3.0));
                outer[p] = std::max(outer[p], s * falloff(dist / outerSigma, kCutoff));
            }
        }
    }

    // Width and height must be declared before the sums: members are initialised in declaration
    // order, and pixelCount() reads both to size the vectors.
    int width_;
    int height_;
    std::vector<double> r_;
    std::vector<double> g_;
    std::vector<double> b_;
};

}  // namespace

QImage drawBackdrop(int scale) {
    LightField field(kBackdropWidth * scale, kBackdropHeight * scale);
    for (const Bolt& bolt : planLightning()) {
        field.addHaze(bolt.waypoints, bolt.strength, scale);
        field.addBolt(bolt.strands, scale);
    }
    QImage image = field.toImage();

    // Inclusive 1x range [first, last] covers device pixels [first * s, last * s + s - 1].
    const auto span = [scale](int first, int last) {
        // Gives start and length, as fillRect wants. At 2x the left box 7..139 becomes start 14,
        // length 266, ending at 279, and the divider starts at 280 without gap or overlap.
        return std::pair{first * scale, (last - first + 1) * scale};
    };
    const auto [ly, lh] = span(kBoxY0, kBoxY1);
    const auto [lx, lw] = span(kLeftBoxX0, kLeftBoxX1);
    const auto [dx, dw] = span(kDividerX0, kDividerX1);
    const auto [rx, rw] = span(kRightBoxX0, kRightBoxX1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(lx, ly, lw, lh, QColor::fromRgb(kBoxColour));
    painter.fillRect(rx, ly, rw, lh, QColor::fromRgb(kBoxColour));
    painter.fillRect(dx, ly, dw, lh, QColor::fromRgb(kDividerColour));
    // Finishes painting before the image is changed further and returned, since the painter itself
    // lives until the end of the function.
    painter.end();

    image.setDotsPerMeterX(kDotsPerMeter72Dpi);
    image.setDotsPerMeterY(kDotsPerMeter72Dpi);
    return image;
}

}  // namespace cc::pictures
