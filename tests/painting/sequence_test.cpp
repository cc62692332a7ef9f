// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The canvas calls of one paint, in full and in order, for small graphs
// whose components and lists are worked out by hand; and how a paint reads
// settings that are still being typed in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PaintBox.h"
#include "PaintingSupport.h"
#include "RecordingCanvas.h"
#include "SpinEdit.h"
#include "TestDraws.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

namespace painting_test {
namespace {
using cc::graph::ScopedDrawSource;
using cc::test::ScriptedDraws;
using cc::test::ScriptExhausted;

// The program's window, reachable as Form1 the way the program has it.
class PaintingTest : public testing::Test {
  public:
    PaintingTest(const PaintingTest&) = delete;
    PaintingTest& operator=(const PaintingTest&) = delete;
    ~PaintingTest() override { Form1 = nullptr; }

  protected:
    PaintingTest() : form_(std::make_unique<TForm1>()) { Form1 = form_.get(); }

    std::unique_ptr<TForm1> form_;
};

ScriptedDraws ScriptOf(const std::vector<Point>& points) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    pairs.reserve(points.size());
    for (const Point& p : points) {
        pairs.emplace_back(p.x, p.y);
    }
    return ScriptedDraws::FromPoints(pairs);
}

// Equal sequences, or a message naming the first call that differs.
testing::AssertionResult SameCalls(const std::vector<Call>& expected,
                                   const std::vector<Call>& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t k = 0;
    while (k < common && expected[k] == actual[k]) {
        ++k;
    }
    if (k == common && expected.size() == actual.size()) {
        return testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << "expected " << expected.size() << " calls, got " << actual.size()
        << "; first difference at call " << k << ": expected ";
    if (k < expected.size()) {
        out << expected[k];
    } else {
        out << "(end)";
    }
    out << ", got ";
    if (k < actual.size()) {
        out << actual[k];
    } else {
        out << "(end)";
    }
    return testing::AssertionFailure() << out.str();
}

struct GraphCase {
    std::string name;
    int d;
    std::vector<Point> points;
    // Worked out by hand from the points and d.
    std::vector<int> comp;
    Lists lists;
};

// Named in test listings and failures by its name alone.
void PrintTo(const GraphCase& c, std::ostream* out) {
    *out << c.name;
}

// Every list of an n-vertex graph in which all vertices are joined.
Lists AllJoined(int n) {
    std::vector<int> all;
    for (int v = n - 1; v >= 0; --v) {
        all.push_back(v);
    }
    Lists lists(static_cast<std::size_t>(n), all);
    return lists;
}

std::vector<GraphCase> GraphCases() {
    std::vector<GraphCase> cases = {
        {"OnePoint", 50, {{37, 61}}, {0}, {{0}}},
        {"OnePointAtTheGridCorner", 0, {{99, 99}}, {0}, {{0}}},
        // 6, 8: distance exactly 10.
        {"TwoJoinedPoints", 10, {{10, 20}, {16, 28}}, {0, 0}, {{1, 0}, {1, 0}}},
        {"TwoSeparatePoints", 9, {{10, 20}, {16, 28}}, {0, 1}, {{0}, {1}}},
        // 7, 7: distance 9.9, truncated to 9.
        {"JoinedByTruncatedDistance", 9, {{0, 0}, {7, 7}}, {0, 0}, {{1, 0}, {1, 0}}},
        // 0-2 and 1-4 joined, 3 alone: component numbers 0, 1 and 3.
        {"NumbersNotConsecutive",
         3,
         {{10, 10}, {50, 50}, {12, 10}, {90, 10}, {52, 51}},
         {0, 1, 0, 3, 1},
         {{2, 0}, {4, 1}, {2, 0}, {3}, {4, 1}}},
        // A path 0 - 2 - 1; 0 and 1 are 20 apart.
        {"PathThroughAHigherVertex",
         10,
         {{10, 10}, {30, 10}, {20, 10}},
         {0, 0, 0},
         {{2, 0}, {2, 1}, {2, 1, 0}}},
        // Two components of two, one of one, numbered 0, 1 and 2 in turn.
        {"TwoComponentsAndASingle",
         5,
         {{0, 0}, {60, 60}, {3, 4}, {63, 64}, {99, 0}},
         {0, 1, 0, 1, 4},
         {{2, 0}, {3, 1}, {2, 0}, {3, 1}, {4}}},
        // Only shared points are joined at distance 0.
        {"SharedPositionsAtZero",
         0,
         {{20, 20}, {40, 40}, {20, 20}, {60, 60}, {40, 40}},
         {0, 1, 0, 3, 1},
         {{2, 0}, {4, 1}, {2, 0}, {3}, {4, 1}}},
        // Not even a vertex's own list holds it.
        {"NegativeDistance", -1, {{5, 5}, {5, 5}, {6, 6}}, {0, 1, 2}, {{}, {}, {}}},
        {"AllWithinReach",
         100,
         {{0, 0}, {70, 70}, {35, 0}, {0, 70}, {70, 0}, {35, 35}},
         {0, 0, 0, 0, 0, 0},
         AllJoined(6)},
    };
    // Twenty points on a grid of their own, 20 apart: each is a component.
    GraphCase twenty{"TwentySingles", 0, {}, {}, {}};
    for (int i = 0; i < 20; ++i) {
        twenty.points.push_back({(i % 5) * 20 + 3, (i / 5) * 20 + 7});
        twenty.lists.push_back({i});
    }
    twenty.comp = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    cases.push_back(std::move(twenty));
    return cases;
}

class PaintSequenceTest : public PaintingTest, public testing::WithParamInterface<GraphCase> {};

TEST_P(PaintSequenceTest, DrawsDiscsThenLinesOfBothPanels) {
    const GraphCase& graph = GetParam();
    const int n = static_cast<int>(graph.points.size());
    Form1->SpinEdit1->SetValue(n);
    Form1->SpinEdit2->SetValue(graph.d);
    ScriptedDraws draws = ScriptOf(graph.points);
    const ScopedDrawSource scope(draws);

    RecordingCanvas recorder;
    Form1->PaintBox1->PaintOn(recorder);

    EXPECT_TRUE(SameCalls(ExpectedPaint(graph.points, graph.comp, graph.lists), recorder.Calls()));
    // One build per paint, with the points read from the settings.
    EXPECT_EQ(draws.Builds(), 1U);
    EXPECT_EQ(draws.DrawCount(), 2U * graph.points.size());
}

INSTANTIATE_TEST_SUITE_P(Graphs, PaintSequenceTest, testing::ValuesIn(GraphCases()),
                         [](const testing::TestParamInfo<GraphCase>& param) {
                             return param.param.name;
                         });

TEST_F(PaintingTest, EveryPaintBuildsAGraphOfItsOwn) {
    // Two paints in a row, settings unchanged: the second gets the next points.
    Form1->SpinEdit1->SetValue(1);
    Form1->SpinEdit2->SetValue(50);
    ScriptedDraws draws = ScriptOf({{1, 2}, {40, 50}});
    const ScopedDrawSource scope(draws);

    RecordingCanvas first;
    Form1->PaintBox1->PaintOn(first);
    RecordingCanvas second;
    Form1->PaintBox1->PaintOn(second);

    EXPECT_TRUE(SameCalls(ExpectedPaint({{1, 2}}, {0}, {{0}}), first.Calls()));
    EXPECT_TRUE(SameCalls(ExpectedPaint({{40, 50}}, {0}, {{0}}), second.Calls()));
    EXPECT_EQ(draws.Builds(), 2U);
}

TEST_F(PaintingTest, AFailedBuildDrawsNothing) {
    // The script runs out after one of two points: the build throws, the
    // error leaves the paint and not a single call reaches the canvas.
    Form1->SpinEdit1->SetValue(2);
    Form1->SpinEdit2->SetValue(50);
    ScriptedDraws draws = ScriptOf({{1, 2}});
    const ScopedDrawSource scope(draws);

    RecordingCanvas recorder;
    EXPECT_THROW(Form1->PaintBox1->PaintOn(recorder), ScriptExhausted);
    EXPECT_TRUE(recorder.Calls().empty());
}

// A paint that comes while a field is being typed in (no focus change yet):
// the number as typed, the points brought into 1..20, the distance as read.
struct TypedCase {
    std::string name;
    int field;  // 1: points, 2: distance
    QString text;
    int points;         // what the paint should draw with
    std::size_t lines;  // LineTo calls, both panels
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

// The other setting while one is typed in: 3 points (0,0), (99,0), (0,99)
// when the distance is typed; distance 0 and 20 points apart when the
// number of points is.
std::vector<Point> TypedCasePoints() {
    std::vector<Point> points = {{0, 0}, {99, 0}, {0, 99}};
    for (int i = 3; i < 20; ++i) {
        points.push_back({(i % 5) * 20 + 5, (i / 5) * 20 + 5});
    }
    return points;
}

class TypedSettingTest : public PaintingTest, public testing::WithParamInterface<TypedCase> {
  protected:
    void SetUp() override {
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Types `text` over the field's contents the way a user would.
    static void TypeOver(QLineEdit* field, const QString& text) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

TEST_P(TypedSettingTest, PaintReadsTheFieldAsTyped) {
    const TypedCase& typed = GetParam();
    const std::vector<Point> points = TypedCasePoints();
    SpinEdit* edit = typed.field == 1 ? Form1->SpinEdit1 : Form1->SpinEdit2;
    if (typed.field == 1) {
        Form1->SpinEdit2->SetValue(0);
    } else {
        Form1->SpinEdit1->SetValue(3);
    }
    edit->Field()->setFocus();
    ASSERT_TRUE(edit->Field()->hasFocus());
    TypeOver(edit->Field(), typed.text);
    ASSERT_EQ(edit->Field()->text(), typed.text);

    ScriptedDraws draws = EveryBuildDraws(points);
    const ScopedDrawSource scope(draws);
    RecordingCanvas recorder;
    Form1->PaintBox1->PaintOn(recorder);

    EXPECT_EQ(recorder.Count(Call::Kind::Ellipse), 2U * static_cast<std::size_t>(typed.points));
    EXPECT_EQ(draws.DrawsInLastBuild(), 2U * static_cast<std::size_t>(typed.points));
    EXPECT_EQ(recorder.Count(Call::Kind::LineTo), typed.lines);

    // The window system's own repaint reads the field the same way.
    Form1->PaintBox1->repaint();
    EXPECT_EQ(draws.Builds(), 2U);
    EXPECT_EQ(draws.DrawsInLastBuild(), 2U * static_cast<std::size_t>(typed.points));

    // Painting neither moves the focus nor touches what is typed.
    EXPECT_TRUE(edit->Field()->hasFocus());
    EXPECT_EQ(edit->Field()->text(), typed.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedSettingTest,
    testing::Values(
        // Points typed, distance 0 and all points apart: only the lines of
        // length zero, 2 per point.
        TypedCase{"PointsZero", 1, "0", 1, 2}, TypedCase{"PointsNegative", 1, "-3", 1, 2},
        TypedCase{"PointsEmpty", 1, "", 1, 2}, TypedCase{"PointsSign", 1, "-", 1, 2},
        TypedCase{"PointsAboveRange", 1, "5000", 20, 40}, TypedCase{"PointsInRange", 1, "7", 7, 14},
        TypedCase{"PointsBeyond32Bits", 1, "99999999999", 1, 2},
        // Distance typed with 3 points at (0,0), (99,0), (0,99): their
        // distances are 99, 99 and 140.
        TypedCase{"DistanceNegative", 2, "-5", 3, 0},
        TypedCase{"DistanceLowest", 2, "-2147483648", 3, 0},
        TypedCase{"DistanceEmpty", 2, "", 3, 6}, TypedCase{"DistanceZero", 2, "0", 3, 6},
        TypedCase{"Distance99", 2, "99", 3, 14}, TypedCase{"Distance139", 2, "139", 3, 14},
        TypedCase{"Distance140", 2, "140", 3, 18},
        TypedCase{"DistanceHighest", 2, "2147483647", 3, 18}),
    [](const testing::TestParamInfo<TypedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace painting_test
