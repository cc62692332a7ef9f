// The right panel's colours: the step for every number of points, the
// colours of the worked examples, and the byte order the canvas takes.
#include <gtest/gtest.h>

#include <QColor>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "Color.h"
#include "PaintBox.h"
#include "PaintingSupport.h"
#include "Palette.h"
#include "RecordingCanvas.h"
#include "SpinEdit.h"
#include "Unit1.h"

namespace painting_test {
namespace {

struct StepRow {
    int n;
    int step;
    int lastRed;  // red of component n - 1
};

// 255 / n truncated, and step * (n - 1).
constexpr auto kSteps = std::to_array<StepRow>({
    {1, 255, 0},   {2, 127, 127}, {3, 85, 170},  {4, 63, 189},  {5, 51, 204},
    {6, 42, 210},  {7, 36, 216},  {8, 31, 217},  {9, 28, 224},  {10, 25, 225},
    {11, 23, 230}, {12, 21, 231}, {13, 19, 228}, {14, 18, 234}, {15, 17, 238},
    {16, 15, 225}, {17, 15, 240}, {18, 14, 238}, {19, 13, 234}, {20, 12, 228},
});

TEST(ColourTest, StepAndLastComponentForEveryNumberOfPoints) {
    for (const StepRow& row : kSteps) {
        SCOPED_TRACE(testing::Message() << "n = " << row.n);
        EXPECT_EQ(ColourStep(row.n), row.step);
        const TColor last = ComponentColor(ColourStep(row.n), row.n - 1);
        EXPECT_EQ(int{RedOf(last)}, row.lastRed);
        EXPECT_EQ(int{GreenOf(last)}, 255 - row.lastRed);
        EXPECT_EQ(int{BlueOf(last)}, 255 - row.lastRed);
    }
}

struct Example {
    int n;
    int component;
    int red;
    int green;
    int blue;
};

TEST(ColourTest, WorkedExamples) {
    constexpr auto kExamples = std::to_array<Example>({
        {5, 0, 0, 255, 255},
        {5, 1, 51, 204, 204},
        {5, 2, 102, 153, 153},
        {5, 3, 153, 102, 102},
        {5, 4, 204, 51, 51},
        {2, 1, 127, 128, 128},
        {20, 19, 228, 27, 27},
        {1, 0, 0, 255, 255},
        {20, 0, 0, 255, 255},
    });
    for (const Example& e : kExamples) {
        SCOPED_TRACE(testing::Message() << "n = " << e.n << ", component " << e.component);
        const TColor colour = ComponentColor(ColourStep(e.n), e.component);
        EXPECT_EQ(colour, Packed(e.red, e.green, e.blue));
        EXPECT_EQ(ToQColor(colour), QColor(e.red, e.green, e.blue));
    }
}

TEST(ColourTest, RedIsAnEightBitProduct) {
    // Out of reach of a paint (component <= n - 1 keeps it below 256), but
    // the rule is the 8-bit product: 100 * 3 = 300 -> 44.
    EXPECT_EQ(ComponentColor(100, 3), Packed(44, 211, 211));
    EXPECT_EQ(ComponentColor(51, 5), Packed(255, 0, 0));
}

TEST(ColourTest, RedInTheLowByte) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), TColor{0x563412});
    EXPECT_EQ(RedOf(0x563412), 0x12);
    EXPECT_EQ(GreenOf(0x563412), 0x34);
    EXPECT_EQ(BlueOf(0x563412), 0x56);
    EXPECT_EQ(ToQColor(0x563412), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(clWhite, TColor{0xFFFFFF});
    EXPECT_EQ(clBlue, TColor{0xFF0000});
}

// Through a real paint: n points apart at distance 0 are n components, and
// disc i of the right panel gets red = step * i with the step of the table.
TEST(ColourTest, PaintColoursEachSingleByTheStep) {
    auto form = std::make_unique<TForm1>();
    for (const StepRow& row : kSteps) {
        SCOPED_TRACE(testing::Message() << "n = " << row.n);
        std::vector<Point> points;
        points.reserve(static_cast<std::size_t>(row.n));
        for (int i = 0; i < row.n; ++i) {
            points.push_back({(i % 5) * 20, (i / 5) * 20});
        }
        form->SpinEdit1->SetValue(row.n);
        form->SpinEdit2->SetValue(0);
        RepeatingDraws draws(points);
        const ScopedDrawSource scope(draws);
        RecordingCanvas recorder;
        form->PaintBox1->PaintOn(recorder);

        // The right discs' brushes, in vertex order: every Brush call after
        // the first (white).
        std::vector<TColor> brushes;
        for (const Call& call : recorder.Calls()) {
            if (call.kind == Call::Kind::Brush) {
                brushes.push_back(static_cast<TColor>(call.a));
            }
        }
        ASSERT_EQ(brushes.size(), static_cast<std::size_t>(row.n) + 1);
        EXPECT_EQ(brushes.front(), kWhite);
        for (int i = 0; i < row.n; ++i) {
            const int red = row.step * i;
            EXPECT_EQ(brushes[static_cast<std::size_t>(i) + 1], Packed(red, 255 - red, 255 - red))
                << "component " << i;
        }
        EXPECT_EQ(brushes.back(), Packed(row.lastRed, 255 - row.lastRed, 255 - row.lastRed));
    }
}

}  // namespace
}  // namespace painting_test
