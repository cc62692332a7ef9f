// Draws the window's backdrop picture (1x and 2x) and the program icon (PNGs and a Windows ICO).
//
// Usage: make_pictures OUTDIR
//
// The files are checked in, and tests/pictures_test.cpp regenerates and compares them byte for
// byte, so the output must not depend on the run or the CPU (given the same Qt, libjpeg and zlib,
// whose encoders shape the bytes). Hence: a seeded PRNG of our own, only +, -, *, /, sqrt and floor
// in the drawing maths (no libm transcendental functions, whose last bits vary between libraries),
// and our own rasterising instead of QPainter's antialiased paths, whose blending routines Qt
// picks per CPU at run time. QPainter only does plain aliased rectangle fills.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// 72 dots per inch, as the JFIF density and the PNG pHYs chunk record it.
constexpr int kDotsPerMeter72Dpi = 2835;

// Backdrop geometry in 1x pixels. Ranges are inclusive, as the window's layout uses them.
constexpr int kBackdropWidth = 361;
constexpr int kBackdropHeight = 282;
constexpr int kLeftBoxX0 = 7;
constexpr int kLeftBoxX1 = 139;
constexpr int kDividerX0 = 140;
constexpr int kDividerX1 = 141;
constexpr int kRightBoxX0 = 142;
constexpr int kRightBoxX1 = 283;
constexpr int kBoxY0 = 11;
constexpr int kBoxY1 = 158;

// Dark enough that white, cyan and red discs and lines stand out on it.
constexpr QRgb kBoxColour = 0xff262a52;
constexpr QRgb kDividerColour = 0xff07070c;

// Chosen so the 1x backdrop comes out near 20 KB.
constexpr int kJpegQuality = 93;

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with 53 random bits.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Bell-shaped in [-1, 1]: jagged paths look more natural than with a flat spread.
    double bell() { return (uniform() + uniform() + uniform()) * (2.0 / 3.0) - 1.0; }

  private:
    std::uint64_t state_;
};

struct Vec {
    double x;
    double y;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Vec perp(Vec a) {
    return {-a.y, a.x};
}

// sqrt is correctly rounded by IEEE 754, so it is as reproducible as + and *.
double length(Vec a) {
    return std::sqrt(dot(a, a));
}

Vec normalised(Vec a) {
    const double len = length(a);
    return len > 0.0 ? a * (1.0 / len) : Vec{1.0, 0.0};
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double distanceToSegment(Vec p, Vec a, Vec b) {
    const Vec d = b - a;
    const double dd = dot(d, d);
    const double t = dd > 0.0 ? clamp01(dot(p - a, d) / dd) : 0.0;
    return length(p - (a + d * t));
}

// floor, not lround: lround rounds x itself, while the pictures were made by rounding x + 0.5,
// which differs when that sum rounds up to the next integer. floor is exact in every libm.
int toByte(double v) {
    return static_cast<int>(std::floor(clamp01(v) * 255.0 + 0.5));
}

// Rows are built as QRgb values and copied in, as scanLine() only hands out bytes. Both formats
// used here store a pixel as one native-endian QRgb.
void setRow(QImage& image, int y, const std::vector<QRgb>& row) {
    std::memcpy(image.scanLine(y), row.data(), row.size() * sizeof(QRgb));
}

// ---------------------------------------------------------------------------------------------
// Backdrop: lightning on black.

struct Colour {
    double r;
    double g;
    double b;
};

// A strand of lightning in 1x picture coordinates; strength tapers along it.
struct Strand {
    std::vector<Vec> points;
    std::vector<double> strength;
    double halfWidth = 0.0;
};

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

struct Bolt {
    std::vector<Vec> waypoints;  // the coarse path, also used for the haze it lights up
    std::vector<Strand> strands;
    double strength = 0.0;
};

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

// Light falls off like 1 / (1 + u^2), lowered to reach zero at u == cutoff so each segment only
// has to touch the pixels near it.
double falloff(double u, double cutoff) {
    const double floor = 1.0 / (1.0 + cutoff * cutoff);
    const double v = (1.0 / (1.0 + u * u) - floor) / (1.0 - floor);
    return v > 0.0 ? v : 0.0;
}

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
        const int x1 = std::min(width_ - 1, static_cast<int>(std::max(a.x, b.x) + reach) + 1);
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::max(a.y, b.y) + reach) + 1);
        const Vec d = b - a;
        const double dd = dot(d, d);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec c{x + 0.5, y + 0.5};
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
                core[p] = std::max(core[p], s * clamp01(coreHalfWidth + 0.5 - dist));
                inner[p] = std::max(inner[p], s * falloff(dist / innerSigma, kCutoff * 3.0));
                outer[p] = std::max(outer[p], s * falloff(dist / outerSigma, kCutoff));
            }
        }
    }

    int width_;
    int height_;
    std::vector<double> r_;
    std::vector<double> g_;
    std::vector<double> b_;
};

QImage drawBackdrop(int scale) {
    LightField field(kBackdropWidth * scale, kBackdropHeight * scale);
    for (const Bolt& bolt : planLightning()) {
        field.addHaze(bolt.waypoints, bolt.strength, scale);
        field.addBolt(bolt.strands, scale);
    }
    QImage image = field.toImage();

    // Inclusive 1x range [first, last] covers device pixels [first * s, last * s + s - 1].
    const auto span = [scale](int first, int last) {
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
    painter.end();

    image.setDotsPerMeterX(kDotsPerMeter72Dpi);
    image.setDotsPerMeterY(kDotsPerMeter72Dpi);
    return image;
}

// ---------------------------------------------------------------------------------------------
// Icon: two components of a small graph, cyan and red, and one lone vertex, on a dark rounded
// square. Each pixel is the average of a grid of samples, each sample taking the colour of the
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

// ---------------------------------------------------------------------------------------------
// Output.

bool writeJpeg(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        (void)std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", qPrintable(path),
                           qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt takes 0..100 here and maps it onto zlib's levels; 100 is the smallest file.
    writer.setCompression(100);
    if (!writer.write(image)) {
        (void)std::fprintf(stderr, "make_pictures: cannot encode PNG: %s\n",
                           qPrintable(writer.errorString()));
        return {};
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        (void)std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void appendLe16(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xffU));
    out.append(static_cast<char>((v >> 8) & 0xffU));
}

void appendLe32(QByteArray& out, std::uint32_t v) {
    appendLe16(out, v & 0xffffU);
    appendLe16(out, v >> 16);
}

// ICONDIR, then one ICONDIRENTRY per image, then the PNG-compressed images themselves.
QByteArray buildIco(const std::vector<std::pair<int, QByteArray>>& images) {
    constexpr std::uint32_t kDirSize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    QByteArray out;
    appendLe16(out, 0);  // reserved
    appendLe16(out, 1);  // type: icon
    appendLe16(out, static_cast<std::uint32_t>(images.size()));
    auto offset = kDirSize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (const auto& [size, png] : images) {
        const auto side = static_cast<std::uint32_t>(size >= 256 ? 0 : size);  // 0 means 256
        out.append(static_cast<char>(side));
        out.append(static_cast<char>(side));
        out.append('\0');     // no palette
        out.append('\0');     // reserved
        appendLe16(out, 1);   // colour planes
        appendLe16(out, 32);  // bits per pixel
        appendLe32(out, static_cast<std::uint32_t>(png.size()));
        appendLe32(out, offset);
        offset += static_cast<std::uint32_t>(png.size());
    }
    for (const auto& entry : images) {
        out.append(entry.second);
    }
    return out;
}

bool writeAll(const QDir& dir) {
    for (const int scale : {1, 2}) {
        const QString name =
            scale == 1 ? QStringLiteral("backdrop.jpg") : QStringLiteral("backdrop@2x.jpg");
        if (!writeJpeg(drawBackdrop(scale), dir.filePath(name))) {
            return false;
        }
    }

    std::vector<std::pair<int, QByteArray>> icoImages;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QByteArray png = encodePng(drawIcon(size));
        if (png.isEmpty() ||
            !writeFile(dir.filePath(QStringLiteral("icon-%1.png").arg(size)), png)) {
            return false;
        }
        if (size == 16 || size == 32 || size == 48 || size == 256) {
            icoImages.emplace_back(size, png);
        }
    }
    return writeFile(dir.filePath(QStringLiteral("icon.ico")), buildIco(icoImages));
}

}  // namespace

int main(int argc, char** argv) {
    // Runs in builds and tests without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        (void)std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const QDir dir(args.at(1));
    if (!QDir().mkpath(dir.path())) {
        (void)std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }
    return writeAll(dir) ? 0 : 1;
}
