// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Pixels of the real paint box on the offscreen platform: the discs and
// lines of both panels over the backdrop, and the backdrop wherever the
// paint draws nothing. Every picture is taken two ways: from the window
// after "OK" (the synchronous repaint), and rendered afresh from the
// backdrop up (Chart1 with its children, cut to the paint box).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Chart.h"
#include "PaintBox.h"
#include "PainterCanvas.h"
#include "PaintingSupport.h"
#include "SpinEdit.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

namespace painting_test {
namespace {
using cc::graph::ScopedDrawSource;
using cc::test::ScriptedDraws;

constexpr QRgb kWhitePixel = qRgb(255, 255, 255);
constexpr QRgb kCyanPixel = qRgb(0, 255, 255);
const QRect kLeftPanel(0, 0, 105, 105);
const QRect kRightPanel(150, 0, 105, 105);

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

// The paint box's area as the window shows it after "OK".
QImage ScreenAfterOk(TForm1& form) {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QPoint origin = form.PaintBox1->mapTo(&form, QPoint(0, 0));
    return Rgb(form.screen()
                   ->grabWindow(form.winId(), origin.x(), origin.y(), form.PaintBox1->width(),
                                form.PaintBox1->height())
                   .toImage());
}

// The paint box's area rendered afresh, backdrop first.
QImage Rendered(TForm1& form) {
    return Rgb(form.Chart1->grab(form.PaintBox1->geometry()).toImage());
}

struct Picture {
    const char* how;
    QImage image;
};

std::vector<Picture> Pictures(TForm1& form) {
    std::vector<Picture> pictures;
    pictures.push_back({"window after OK", ScreenAfterOk(form)});
    pictures.push_back({"rendered", Rendered(form)});
    return pictures;
}

// What the paint box area shows when its paint draws nothing.
const QImage& Backdrop() {
    static const QImage backdrop = [] {
        auto form = ShownForm();
        form->PaintBox1->SetOnPaint({});
        const QImage screen = ScreenAfterOk(*form);
        QImage rendered = Rendered(*form);
        EXPECT_EQ(screen, rendered) << "the two ways of taking a picture disagree on the backdrop";
        return rendered;
    }();
    return backdrop;
}

// The backdrop with the expected calls drawn over it by the canvas the
// paint box uses.
QImage DrawnOverBackdrop(const std::vector<Call>& calls) {
    QImage image = Backdrop().copy();
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    Replay(calls, canvas);
    painter.end();
    return image;
}

std::string Hex(QRgb pixel) {
    std::ostringstream out;
    out << '(' << qRed(pixel) << ", " << qGreen(pixel) << ", " << qBlue(pixel) << ')';
    return out.str();
}

testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size()) {
        return testing::AssertionFailure() << "sizes differ";
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                if (differing++ < 8) {
                    first << " (" << x << ", " << y << "): expected " << Hex(expected.pixel(x, y))
                          << ", got " << Hex(actual.pixel(x, y)) << ';';
                }
            }
        }
    }
    if (differing == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differing << " pixels differ:" << first.str();
}

// The pixels that differ from the backdrop.
std::vector<QPoint> Changed(const QImage& image, const QRect& area) {
    std::vector<QPoint> changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != Backdrop().pixel(x, y)) {
                changed.emplace_back(x, y);
            }
        }
    }
    return changed;
}

// The pixels of a blank (black) image that something lit.
std::vector<QPoint> Lit(const QImage& image) {
    std::vector<QPoint> lit;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                lit.emplace_back(x, y);
            }
        }
    }
    return lit;
}

// Outside both panels nothing is ever drawn.
void ExpectBackdropOutsidePanels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            if (!kLeftPanel.contains(p) && !kRightPanel.contains(p)) {
                ASSERT_EQ(image.pixel(p), Backdrop().pixel(p)) << "at " << x << ", " << y;
            }
        }
    }
}

// Paints the form with these settings and points, and checks both pictures
// against the backdrop with the expected calls drawn over it.
class PixelsTest : public testing::Test {
  protected:
    std::vector<Picture> Paint(int d, const std::vector<Point>& points,
                               const std::vector<int>& comp, const Lists& lists) {
        Backdrop();
        form_ = ShownForm();
        form_->SpinEdit1->SetValue(static_cast<int>(points.size()));
        form_->SpinEdit2->SetValue(d);
        const std::vector<Call> calls = ExpectedPaint(points, comp, lists);
        ScriptedDraws draws = EveryBuildDraws(points);
        const ScopedDrawSource scope(draws);
        std::vector<Picture> pictures = Pictures(*form_);
        const QImage expected = DrawnOverBackdrop(calls);
        for (const Picture& picture : pictures) {
            SCOPED_TRACE(picture.how);
            EXPECT_TRUE(SamePixels(expected, picture.image));
            ExpectBackdropOutsidePanels(picture.image);
        }
        return pictures;
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(PixelsTest, OnePointIsAWhiteAndACyanDisc) {
    const int x = 40;
    const int y = 30;
    for (const Picture& picture : Paint(50, {{x, y}}, {0}, {{0}})) {
        SCOPED_TRACE(picture.how);
        const QImage& image = picture.image;
        for (const auto& [offset, colour] : {std::pair{0, kWhitePixel}, {150, kCyanPixel}}) {
            const int left = x + offset;
            // Everything drawn lies in the 5 x 5 box and has the disc's colour.
            const std::vector<QPoint> changed = Changed(image, QRect(0, 0, 297, 121));
            int inBox = 0;
            for (const QPoint& p : changed) {
                if (p.x() >= left && p.x() < left + 5) {
                    ++inBox;
                    EXPECT_GE(p.y(), y);
                    EXPECT_LT(p.y(), y + 5);
                    EXPECT_EQ(image.pixel(p), colour) << "at " << p.x() << ", " << p.y();
                }
            }
            EXPECT_GE(inBox, 9);
            // The centre cross is the disc's colour; its corners are not.
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(image.pixel(left + 2, y + k), colour) << k;
                EXPECT_EQ(image.pixel(left + k, y + 2), colour) << k;
            }
            for (const QPoint corner : {QPoint(left, y), QPoint(left + 4, y), QPoint(left, y + 4),
                                        QPoint(left + 4, y + 4)}) {
                ASSERT_NE(Backdrop().pixel(corner), colour);
                EXPECT_EQ(image.pixel(corner), Backdrop().pixel(corner));
            }
        }
        // No line: nothing changed but the two discs.
        for (const QPoint& p : Changed(image, QRect(0, 0, 297, 121))) {
            EXPECT_TRUE(QRect(x, y, 5, 5).contains(p) || QRect(x + 150, y, 5, 5).contains(p))
                << p.x() << ", " << p.y();
        }
    }
}

TEST_F(PixelsTest, OneComponentIsCyanThroughout) {
    const std::vector<Point> points = {{0, 0}, {70, 70}, {35, 0}, {0, 70}, {70, 0}, {35, 35}};
    std::vector<int> all = {5, 4, 3, 2, 1, 0};
    const Lists lists(6, all);
    for (const Picture& picture : Paint(100, points, {0, 0, 0, 0, 0, 0}, lists)) {
        SCOPED_TRACE(picture.how);
        const std::vector<QPoint> right = Changed(picture.image, kRightPanel);
        const std::vector<QPoint> left = Changed(picture.image, kLeftPanel);
        // Discs and lines: hundreds of pixels, the same shape on both panels.
        EXPECT_GT(right.size(), 300U);
        ASSERT_EQ(right.size(), left.size());
        for (std::size_t k = 0; k < right.size(); ++k) {
            EXPECT_EQ(right[k], left[k] + QPoint(150, 0));
            EXPECT_EQ(picture.image.pixel(right[k]), kCyanPixel);
            EXPECT_EQ(picture.image.pixel(left[k]), kWhitePixel);
        }
    }
}

TEST_F(PixelsTest, SinglesAtZeroDistanceStepTowardRed) {
    std::vector<Point> points;
    Lists lists;
    for (int i = 0; i < 20; ++i) {
        points.push_back({(i % 5) * 20 + 3, (i / 5) * 20 + 7});
        lists.push_back({i});
    }
    const std::vector<int> comp = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                   10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (const Picture& picture : Paint(0, points, comp, lists)) {
        SCOPED_TRACE(picture.how);
        for (int i = 0; i < 20; ++i) {
            const Point p = points[static_cast<std::size_t>(i)];
            const int red = 12 * i;
            const QRect disc(p.x + 150, p.y, 5, 5);
            const std::vector<QPoint> changed = Changed(picture.image, disc);
            EXPECT_GE(changed.size(), 9U) << "disc " << i;
            for (const QPoint& q : changed) {
                EXPECT_EQ(picture.image.pixel(q), qRgb(red, 255 - red, 255 - red))
                    << "disc " << i << " at " << q.x() << ", " << q.y();
            }
            EXPECT_EQ(picture.image.pixel(p.x + 152, p.y + 2), qRgb(red, 255 - red, 255 - red));
        }
        // Lines of length zero leave no mark: only the discs changed.
        for (const QPoint& q : Changed(picture.image, QRect(0, 0, 297, 121))) {
            bool inDisc = false;
            for (const Point& p : points) {
                inDisc = inDisc || QRect(p.x, p.y, 5, 5).contains(q) ||
                         QRect(p.x + 150, p.y, 5, 5).contains(q);
            }
            EXPECT_TRUE(inDisc) << q.x() << ", " << q.y();
        }
    }
}

TEST_F(PixelsTest, HorizontalLineJoinsTheCentres) {
    // (20, 50) and (40, 50) at distance 20: one edge, drawn from both ends.
    for (const Picture& picture : Paint(20, {{20, 50}, {40, 50}}, {0, 0}, {{1, 0}, {1, 0}})) {
        SCOPED_TRACE(picture.how);
        for (const auto& [offset, colour] : {std::pair{0, kWhitePixel}, {150, kCyanPixel}}) {
            for (int x = 22; x <= 42; ++x) {
                EXPECT_EQ(picture.image.pixel(x + offset, 52), colour) << x;
            }
            // Between the discs only the centre row is drawn.
            for (int x = 25; x < 40; ++x) {
                EXPECT_EQ(picture.image.pixel(x + offset, 51), Backdrop().pixel(x + offset, 51));
                EXPECT_EQ(picture.image.pixel(x + offset, 53), Backdrop().pixel(x + offset, 53));
            }
        }
    }
}

TEST_F(PixelsTest, HigherVertexAndLinesShowOnTop) {
    // 0 and 1 are one apart and joined; 2 overlaps 0 but is 2 away from it.
    // Right panel, step 85: vertex 2 is (170, 85, 85), the 0-1 line cyan.
    const std::vector<Point> points = {{0, 0}, {1, 0}, {0, 2}};
    for (const Picture& picture : Paint(1, points, {0, 0, 2}, {{1, 0}, {1, 0}, {2}})) {
        SCOPED_TRACE(picture.how);
        const QImage& image = picture.image;
        // Covered by both discs 0 and 2: 2 is on top.
        EXPECT_EQ(image.pixel(152, 3), qRgb(170, 85, 85));
        EXPECT_EQ(image.pixel(152, 4), qRgb(170, 85, 85));
        // The line from 0's centre to 1's, over disc 2.
        EXPECT_EQ(image.pixel(152, 2), kCyanPixel);
        EXPECT_EQ(image.pixel(153, 2), kCyanPixel);
        // On the left everything is white.
        for (const QPoint& p : Changed(image, kLeftPanel)) {
            EXPECT_EQ(image.pixel(p), kWhitePixel);
        }
    }
}

// The canvas rules themselves, through the real paint box: a handler that
// draws one figure, and the exact set of pixels it must change.
struct FigureCase {
    std::string name;
    std::function<void(Canvas&)> draw;
    std::vector<QPoint> pixels;
};

// Named in test listings and failures by its name alone.
void PrintTo(const FigureCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<QPoint> Run(QPoint from, QPoint step, int count) {
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        pixels.push_back(from + step * k);
    }
    return pixels;
}

class CanvasRuleTest : public testing::TestWithParam<FigureCase> {};

TEST_P(CanvasRuleTest, ChangesExactlyThesePixelsInThePenColour) {
    const FigureCase& figure = GetParam();
    constexpr TColor kPen = Packed(10, 200, 30);
    Backdrop();
    auto form = ShownForm();
    form->PaintBox1->SetOnPaint([&form, &figure](QObject*) {
        Canvas& canvas = form->PaintBox1->GetCanvas();
        canvas.SetPenColor(kPen);
        canvas.SetBrushColor(kPen);
        figure.draw(canvas);
    });
    for (const Picture& picture : Pictures(*form)) {
        SCOPED_TRACE(picture.how);
        std::vector<QPoint> changed = Changed(picture.image, QRect(0, 0, 297, 121));
        std::vector<QPoint> expected = figure.pixels;
        const auto order = [](QPoint a, QPoint b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        };
        std::sort(changed.begin(), changed.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        EXPECT_EQ(changed, expected);
        for (const QPoint& p : changed) {
            EXPECT_EQ(picture.image.pixel(p), qRgb(10, 200, 30));
        }
    }
}

std::vector<FigureCase> Figures() {
    return {
        FigureCase{"LineRight",
                   [](Canvas& c) {
                       c.MoveTo(30, 40);
                       c.LineTo(50, 40);
                   },
                   Run({30, 40}, {1, 0}, 20)},
        FigureCase{"LineLeft",
                   [](Canvas& c) {
                       c.MoveTo(50, 40);
                       c.LineTo(30, 40);
                   },
                   Run({50, 40}, {-1, 0}, 20)},
        FigureCase{"LineDown",
                   [](Canvas& c) {
                       c.MoveTo(60, 10);
                       c.LineTo(60, 20);
                   },
                   Run({60, 10}, {0, 1}, 10)},
        FigureCase{"LineUp",
                   [](Canvas& c) {
                       c.MoveTo(60, 20);
                       c.LineTo(60, 10);
                   },
                   Run({60, 20}, {0, -1}, 10)},
        FigureCase{"LineDiagonal",
                   [](Canvas& c) {
                       c.MoveTo(200, 90);
                       c.LineTo(190, 80);
                   },
                   Run({200, 90}, {-1, -1}, 10)},
        FigureCase{"LineOfOnePixel",
                   [](Canvas& c) {
                       c.MoveTo(5, 5);
                       c.LineTo(6, 5);
                   },
                   {{5, 5}}},
        FigureCase{"LineOfNoLength",
                   [](Canvas& c) {
                       c.MoveTo(70, 70);
                       c.LineTo(70, 70);
                   },
                   {}},
        FigureCase{
            "LinesContinueFromTheEnd",
            [](Canvas& c) {
                c.MoveTo(100, 100);
                c.LineTo(104, 100);
                c.LineTo(104, 103);
            },
            {{100, 100}, {101, 100}, {102, 100}, {103, 100}, {104, 100}, {104, 101}, {104, 102}}},
        FigureCase{"MoveDrawsNothing", [](Canvas& c) { c.MoveTo(10, 10); }, {}},
        // A 5 x 5 box: a disc within x 120..124, y 60..64, corners left out.
        FigureCase{"DiscInAFiveByFiveBox",
                   [](Canvas& c) { c.Ellipse(120, 60, 125, 65); },
                   {{121, 60}, {122, 60}, {123, 60}, {120, 61}, {121, 61}, {122, 61}, {123, 61},
                    {124, 61}, {120, 62}, {121, 62}, {122, 62}, {123, 62}, {124, 62}, {120, 63},
                    {121, 63}, {122, 63}, {123, 63}, {124, 63}, {121, 64}, {122, 64}, {123, 64}}}};
}

INSTANTIATE_TEST_SUITE_P(Figures, CanvasRuleTest, testing::ValuesIn(Figures()),
                         [](const testing::TestParamInfo<FigureCase>& param) {
                             return param.param.name;
                         });

// The device pixels a figure lights on a blank image of `ratio` device
// pixels per pixel.
std::vector<QPoint> ScaledPixels(const FigureCase& figure, int ratio) {
    QImage image(300 * ratio, 130 * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.SetPenColor(kWhite);
        canvas.SetBrushColor(kWhite);
        figure.draw(canvas);
    }
    return Lit(image);
}

QRect Bounds(const std::vector<QPoint>& pixels) {
    QRect bounds;
    for (const QPoint& p : pixels) {
        bounds |= QRect(p, QSize(1, 1));
    }
    return bounds;
}

// On a screen of 2 or 3 device pixels per pixel each figure covers its
// pixels' device pixels: a line along a row or a column lights exactly
// those, a disc fills its box, scaled. A slanting line's pen, as wide as a
// pixel, crosses its box's edge at the ends by less than a pixel.
class ScaledCanvasTest : public testing::TestWithParam<int> {};

TEST_P(ScaledCanvasTest, FiguresCoverTheirPixelsDevicePixels) {
    const int ratio = GetParam();
    for (const FigureCase& figure : Figures()) {
        SCOPED_TRACE(figure.name);
        const std::vector<QPoint> lit = ScaledPixels(figure, ratio);
        const QRect box = Bounds(figure.pixels);
        const QRect scaledBox(box.topLeft() * ratio, box.size() * ratio);
        const auto length = static_cast<std::size_t>(std::max(box.width(), box.height()));
        const bool slanting = figure.pixels.size() == length && box.width() > 1 && box.height() > 1;
        if (slanting) {
            const int slack = ratio - 1;
            EXPECT_TRUE(scaledBox.adjusted(-slack, -slack, slack, slack).contains(Bounds(lit)));
            EXPECT_TRUE(Bounds(lit).contains(scaledBox.adjusted(1, 1, -1, -1)));
        } else {
            EXPECT_EQ(Bounds(lit), scaledBox);
        }
        if (box.width() == 1 || box.height() == 1) {
            std::vector<QPoint> expected;
            for (const QPoint& p : figure.pixels) {
                for (int dy = 0; dy < ratio; ++dy) {
                    for (int dx = 0; dx < ratio; ++dx) {
                        expected.emplace_back(p.x() * ratio + dx, p.y() * ratio + dy);
                    }
                }
            }
            const auto order = [](QPoint a, QPoint b) {
                return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
            };
            std::sort(expected.begin(), expected.end(), order);
            EXPECT_EQ(lit, expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledCanvasTest, testing::Values(2, 3));

// The pixels a line from `from` to `to` lights on a blank image.
std::vector<QPoint> LinePixels(QPoint from, QPoint to) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.SetPenColor(kWhite);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    }
    return Lit(image);
}

bool Contains(const std::vector<QPoint>& pixels, QPoint p) {
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

// Every edge is drawn from both ends: each way must leave out its own end
// point only, one pixel per step along the longer axis, and the two ways
// must agree on every other pixel, whatever the slope.
TEST(LineEndTest, EachWayLeavesOutItsOwnEndOnly) {
    const QPoint centre(20, 20);
    for (int dx = -9; dx <= 9; ++dx) {
        for (int dy = -9; dy <= 9; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "dx " << dx << ", dy " << dy);
            const QPoint a = centre;
            const QPoint b = centre + QPoint(dx, dy);
            std::vector<QPoint> forth = LinePixels(a, b);
            std::vector<QPoint> back = LinePixels(b, a);
            EXPECT_EQ(forth.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy))));
            EXPECT_TRUE(Contains(forth, a));
            EXPECT_FALSE(Contains(forth, b));
            EXPECT_TRUE(Contains(back, b));
            EXPECT_FALSE(Contains(back, a));
            forth.erase(std::remove(forth.begin(), forth.end(), a), forth.end());
            back.erase(std::remove(back.begin(), back.end(), b), back.end());
            EXPECT_EQ(forth, back);
        }
    }
}

}  // namespace
}  // namespace painting_test
