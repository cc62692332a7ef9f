// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The right panel's colours as a paint draws them: for every number of
// points, each component's colour on the canvas and on the screen, against
// the table of steps; and the byte order of colours as the canvas paints them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "Color.h"
#include "PaintBox.h"
#include "PainterCanvas.h"
#include "PaintingSupport.h"
#include "Palette.h"
#include "RecordingCanvas.h"
#include "SpinEdit.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

namespace painting_test {
namespace {
using cc::graph::ScopedDrawSource;
using cc::test::ScriptedDraws;

struct StepRow {
    int n;
    int step;
    int lastRed;  // red of component n - 1
};

// n, the step 255 / n (truncated) and the red of the last component.
constexpr auto kSteps = std::to_array<StepRow>({
    {1, 255, 0},   {2, 127, 127}, {3, 85, 170},  {4, 63, 189},  {5, 51, 204},
    {6, 42, 210},  {7, 36, 216},  {8, 31, 217},  {9, 28, 224},  {10, 25, 225},
    {11, 23, 230}, {12, 21, 231}, {13, 19, 228}, {14, 18, 234}, {15, 17, 238},
    {16, 15, 225}, {17, 15, 240}, {18, 14, 238}, {19, 13, 234}, {20, 12, 228},
});

QColor ComponentColour(int red) {
    return {red, 255 - red, 255 - red};
}

// n points 20 apart: at distance 0 each is a component of its own, and
// vertex i is component i.
std::vector<Point> Singles(int n) {
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        points.push_back({(i % 5) * 20 + 3, (i / 5) * 20 + 7});
    }
    return points;
}

class ColourTest : public testing::Test {
  protected:
    ColourTest() : form_(std::make_unique<TForm1>()) {}

    void Set(int n) {
        form_->SpinEdit1->SetValue(n);
        form_->SpinEdit2->SetValue(0);
    }

    std::unique_ptr<TForm1> form_;
};

// Disc i of the right panel is filled and outlined in red step * i, green
// and blue 255 minus that; the left panel stays white.
TEST_F(ColourTest, CanvasGetsEachComponentsColour) {
    for (const StepRow& row : kSteps) {
        SCOPED_TRACE(testing::Message() << "n = " << row.n);
        Set(row.n);
        ScriptedDraws draws = EveryBuildDraws(Singles(row.n));
        const ScopedDrawSource scope(draws);
        RecordingCanvas recorder;
        form_->PaintBox1->PaintOn(recorder);

        // The colours set before each disc, in drawing order.
        std::vector<QColor> brushes;
        std::vector<QColor> pens;
        for (const Call& call : recorder.Calls()) {
            const QColor colour = ToQColor(static_cast<TColor>(call.a));
            if (call.kind == Call::Kind::Brush) {
                brushes.push_back(colour);
            } else if (call.kind == Call::Kind::Pen) {
                pens.push_back(colour);
            }
        }
        // White for the left panel, then one of each per right disc; then the
        // pens of the lines of length zero, white and the component's.
        ASSERT_EQ(brushes.size(), static_cast<std::size_t>(row.n) + 1);
        ASSERT_GE(pens.size(), brushes.size());
        EXPECT_EQ(brushes.front(), QColor(Qt::white));
        EXPECT_EQ(pens.front(), QColor(Qt::white));
        for (int i = 0; i < row.n; ++i) {
            const auto k = static_cast<std::size_t>(i) + 1;
            EXPECT_EQ(brushes[k], ComponentColour(row.step * i)) << "component " << i;
            EXPECT_EQ(pens[k], brushes[k]) << "component " << i;
        }
        EXPECT_EQ(brushes.back(), ComponentColour(row.lastRed));
    }
}

// The same on the screen: the centre pixel of each right disc after "OK".
TEST_F(ColourTest, ScreenShowsEachComponentsColour) {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    for (const StepRow& row : kSteps) {
        SCOPED_TRACE(testing::Message() << "n = " << row.n);
        Set(row.n);
        const std::vector<Point> points = Singles(row.n);
        ScriptedDraws draws = EveryBuildDraws(points);
        const ScopedDrawSource scope(draws);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        const QPoint origin = form_->PaintBox1->mapTo(form_.get(), QPoint(0, 0));
        const QImage screen =
            form_->screen()
                ->grabWindow(form_->winId(), origin.x(), origin.y(), form_->PaintBox1->width(),
                             form_->PaintBox1->height())
                .toImage();

        for (int i = 0; i < row.n; ++i) {
            const Point p = points[static_cast<std::size_t>(i)];
            EXPECT_EQ(screen.pixelColor(p.x + 2, p.y + 2), QColor(Qt::white)) << "left " << i;
            EXPECT_EQ(screen.pixelColor(p.x + 152, p.y + 2), ComponentColour(row.step * i))
                << "right " << i;
        }
        const Point last = points.back();
        EXPECT_EQ(screen.pixelColor(last.x + 152, last.y + 2), ComponentColour(row.lastRed));
    }
}

TEST(ComponentColourTest, RedIsAnEightBitProduct) {
    // Out of reach of a paint (component <= n - 1 keeps it below 256), but
    // the rule is the 8-bit product: 100 * 3 = 300 -> 44.
    EXPECT_EQ(ComponentColor(100, 3), Packed(44, 211, 211));
    EXPECT_EQ(ComponentColor(51, 5), Packed(255, 0, 0));
}

// Colours reach the screen with red from the low byte, green from the
// next, blue from the third: a disc drawn by the canvas in each.
struct PaintedColour {
    const char* name;
    TColor colour;
    QColor painted;
};

TEST(CanvasColourTest, RedFromTheLowByte) {
    const auto cases = std::to_array<PaintedColour>({
        {"0x563412", 0x563412, QColor(0x12, 0x34, 0x56)},
        {"Rgb(0x12, 0x34, 0x56)", Rgb(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)},
        {"clWhite", clWhite, QColor(255, 255, 255)},
        {"clBlue", clBlue, QColor(0, 0, 255)},
        {"clSkyBlue", clSkyBlue, QColor(166, 202, 240)},
        {"clCream", clCream, QColor(255, 251, 240)},
    });
    for (const PaintedColour& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(9, 9, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            canvas.SetBrushColor(c.colour);
            canvas.SetPenColor(c.colour);
            canvas.Ellipse(2, 2, 7, 7);
        }
        EXPECT_EQ(image.pixelColor(4, 4), c.painted);  // the fill
        EXPECT_EQ(image.pixelColor(2, 4), c.painted);  // the outline
    }
}

}  // namespace
}  // namespace painting_test
