// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The drawn graph in words: the Russian plural forms, the counts taken from
// the engine's results, the sentence, and the description a paint leaves on
// the paint box for the graph it drew (tests/desktop/atspi_test.py hears it
// announced).
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GraphDescription.h"
#include "PaintBox.h"
#include "RecordingCanvas.h"
#include "SpinEdit.h"
#include "TestDraws.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

namespace description_test {
namespace {
using cc::graph::ScopedDrawSource;
using cc::graph::Tmindex;
using cc::graph::TSI;
using cc::test::RecordingCanvas;
using cc::test::ScriptedDraws;
using cc::test::ScriptExhausted;

// The two ends are -9223372036854775808 and 9223372036854775807, so the rows built from them can
// be checked by hand: kMin + 7 ends in 01 and takes One, kMin + 97 ends in 11 and takes Many, kMax
// - 5 ends in 02 and takes Few.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct PluralCase {
    std::int64_t count;
    RussianPlural form;
};

// The rule the rows pin down: endings 11 to 14 take Many; otherwise a last digit of 1 takes One, 2
// to 4 take Few, and the rest take Many. The sign plays no part. So 111 is Many although it ends
// in 1, while 121 is One.
TEST(RussianPluralTest, FormFollowsTheLastTwoDigits) {
    const std::vector<PluralCase> cases = {
        {0, RussianPlural::Many},
        {1, RussianPlural::One},
        {2, RussianPlural::Few},
        {3, RussianPlural::Few},
        {4, RussianPlural::Few},
        {5, RussianPlural::Many},
        {9, RussianPlural::Many},
        {10, RussianPlural::Many},
        {11, RussianPlural::Many},
        {12, RussianPlural::Many},
        {13, RussianPlural::Many},
        {14, RussianPlural::Many},
        {15, RussianPlural::Many},
        {19, RussianPlural::Many},
        {20, RussianPlural::Many},
        {21, RussianPlural::One},
        {22, RussianPlural::Few},
        {24, RussianPlural::Few},
        {25, RussianPlural::Many},
        {31, RussianPlural::One},
        {100, RussianPlural::Many},
        {101, RussianPlural::One},
        {104, RussianPlural::Few},
        {111, RussianPlural::Many},
        {112, RussianPlural::Many},
        {114, RussianPlural::Many},
        {121, RussianPlural::One},
        {190, RussianPlural::Many},
        {1001, RussianPlural::One},
        {1011, RussianPlural::Many},
        {-1, RussianPlural::One},
        {-12, RussianPlural::Many},
        {-23, RussianPlural::Few},
        {4000000001, RussianPlural::One},
        // The ends of the 64 bits, whose sign cannot be dropped by negation.
        {kMin, RussianPlural::Many},
        {kMin + 7, RussianPlural::One},
        {kMin + 6, RussianPlural::Few},
        {kMin + 97, RussianPlural::Many},
        {kMax, RussianPlural::Many},
        {kMax - 6, RussianPlural::One},
        {kMax - 5, RussianPlural::Few},
        {kMax - 796, RussianPlural::Many},
    };
    for (const PluralCase& c : cases) {
        // The count is added to the message because the compared forms alone would not tell which
        // row failed.
        EXPECT_EQ(RussianPluralOf(c.count), c.form) << "after " << c.count;
    }
}

// The expected phrases are written out in full, number included, so that the forms can be read as
// Russian and not derived by the rule under test.
struct NounCase {
    std::int64_t count;
    const char* points;
    const char* edges;
    const char* components;
};

TEST(RussianPluralTest, EachNounTakesItsForm) {
    const std::vector<NounCase> cases = {
        {1, "1 точка", "1 ребро", "1 компонента"},
        {2, "2 точки", "2 ребра", "2 компоненты"},
        {4, "4 точки", "4 ребра", "4 компоненты"},
        {5, "5 точек", "5 рёбер", "5 компонент"},
        {0, "0 точек", "0 рёбер", "0 компонент"},
        {11, "11 точек", "11 рёбер", "11 компонент"},
        {12, "12 точек", "12 рёбер", "12 компонент"},
        {14, "14 точек", "14 рёбер", "14 компонент"},
        {20, "20 точек", "20 рёбер", "20 компонент"},
        {21, "21 точка", "21 ребро", "21 компонента"},
        {23, "23 точки", "23 ребра", "23 компоненты"},
        {111, "111 точек", "111 рёбер", "111 компонент"},
        {190, "190 точек", "190 рёбер", "190 компонент"},
        {kMin, "-9223372036854775808 точек", "-9223372036854775808 рёбер",
         "-9223372036854775808 компонент"},
        {kMax - 6, "9223372036854775801 точка", "9223372036854775801 ребро",
         "9223372036854775801 компонента"},
    };
    for (const NounCase& c : cases) {
        // The noun's forms are passed in the order One, Few, Many: 23 picks the second, 111 the
        // third.
        EXPECT_EQ(CountOf(c.count, "точка", "точки", "точек"), QString::fromUtf8(c.points));
        EXPECT_EQ(CountOf(c.count, "ребро", "ребра", "рёбер"), QString::fromUtf8(c.edges));
        EXPECT_EQ(CountOf(c.count, "компонента", "компоненты", "компонент"),
                  QString::fromUtf8(c.components));
    }
}

// Adjacency lists given list by list, each in the order it is walked.
Tmindex ListsOf(const std::vector<std::vector<std::int32_t>>& lists) {
    // Starts with one empty list for each vertex; a vertex without neighbours keeps its empty
    // list.
    Tmindex heads(lists.size());
    for (std::size_t k = 0; k < lists.size(); ++k) {
        // PushFront puts an entry at the head, so the entries go in backwards: for {1, 2} first 2,
        // then 1, and the list is walked as 1, 2.
        for (auto it = lists[k].rbegin(); it != lists[k].rend(); ++it) {
            heads.PushFront(k, *it);
        }
    }
    return heads;
}

struct CountCase {
    std::string name;
    // Holds a component label for each vertex. In these rows the label is the component's smallest
    // vertex, so labels may have gaps: 0, 1, 0, 1, 4, 0 means {0, 2, 5}, {1, 3} and {4}.
    TSI comp;
    std::vector<std::vector<std::int32_t>> lists;
    // Expected points, edges and components, in that order. Components are ordered by their
    // smallest vertex, and the vertices within one ascend.
    GraphCounts counts;
    const char* words;
};

// Named in test listings and failures by its name alone.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

// Edges can be checked by counting list entries and halving: the lists of TheExample hold 1 + 2 +
// 1 + 1 + 1 = 6 entries, so 3 edges. This fails on purpose for SelfEntriesAndRepeats, where 6
// entries make a single edge. With no points the sentence stops after the counts, without a colon.
std::vector<CountCase> CountCases() {
    return {
        {"OneVertex", {0}, {{}}, {1, 0, {{0}}}, "1 точка, 0 рёбер, 1 компонента: {0}"},
        {"TheExample",
         {0, 0, 2, 0, 2},
         {{1}, {0, 3}, {4}, {1}, {2}},
         {5, 3, {{0, 1, 3}, {2, 4}}},
         "5 точек, 3 ребра, 2 компоненты: {0, 1, 3}, {2, 4}"},
        // Each edge stands in both lists and counts once.
        {"Triangle",
         {0, 0, 0},
         {{1, 2}, {0, 2}, {0, 1}},
         {3, 3, {{0, 1, 2}}},
         "3 точки, 3 ребра, 1 компонента: {0, 1, 2}"},
        // A vertex's entry for itself is no edge; a pair met twice in one
        // list is one edge.
        {"SelfEntriesAndRepeats",
         {0, 0, 2},
         {{0, 1, 1}, {0, 1}, {2}},
         {3, 1, {{0, 1}, {2}}},
         "3 точки, 1 ребро, 2 компоненты: {0, 1}, {2}"},
        {"Interleaved",
         {0, 1, 0, 1, 4, 0},
         {{2}, {3}, {0, 5}, {1}, {}, {2}},
         {6, 3, {{0, 2, 5}, {1, 3}, {4}}},
         "6 точек, 3 ребра, 3 компоненты: {0, 2, 5}, {1, 3}, {4}"},
        {"NoPoints", {}, {}, {0, 0, {}}, "0 точек, 0 рёбер, 0 компонент"},
    };
}

class CountGraphTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountGraphTest, CountsAndWords) {
    const CountCase& c = GetParam();
    const GraphCounts counts = CountGraph(c.comp, ListsOf(c.lists));
    // The parts are compared one by one, so a failure names the part that is wrong.
    EXPECT_EQ(counts.points, c.counts.points);
    EXPECT_EQ(counts.edges, c.counts.edges);
    EXPECT_EQ(counts.components, c.counts.components);
    // The sentence is made from the counts just computed and not from the expected ones, so the
    // row covers the whole way from lists to words.
    EXPECT_EQ(DescribeGraph(counts), QString::fromUtf8(c.words));
}

INSTANTIATE_TEST_SUITE_P(Graphs, CountGraphTest, testing::ValuesIn(CountCases()),
                         [](const testing::TestParamInfo<CountCase>& param) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names and wants them unique within the suite, so a new row's name
                             // must be a single distinct word.
                             return param.param.name;
                         });

TEST(DescribeGraphTest, TwentyOnePointsAndTwentyTwoEdges) {
    // 21 and 22 take the forms of 1 and 2, not of 11 and 12.
    GraphCounts counts{21, 22, {}};
    // Gives each vertex a component of its own. No such graph could have 22 edges, but
    // DescribeGraph puts the counts it is given into words without checking them against each
    // other.
    for (std::int32_t v = 0; v < 21; ++v) {
        counts.components.push_back({v});
    }
    const QString words = DescribeGraph(counts);
    EXPECT_TRUE(words.startsWith(QString::fromUtf8("21 точка, 22 ребра, 21 компонента: {0}, {1}")))
        << words.toStdString();
    // With the start checked above, this shows that a long list of components still runs to its
    // last one.
    EXPECT_TRUE(words.endsWith(QStringLiteral("{19}, {20}"))) << words.toStdString();
}

// Works on a form that is not shown: PaintOn draws straight onto a canvas object, so no window or
// event loop takes part. GoogleTest builds a new fixture, and so a new form, for each test.
class PaintDescriptionTest : public testing::Test {
  public:
    PaintDescriptionTest(const PaintDescriptionTest&) = delete;
    PaintDescriptionTest& operator=(const PaintDescriptionTest&) = delete;
    ~PaintDescriptionTest() override = default;

  protected:
    PaintDescriptionTest() : form_(std::make_unique<TForm1>()) {}

    // Paints once with the given points and distance.
    void Paint(const std::vector<std::pair<std::int32_t, std::int32_t>>& points, int d) {
        // The field must ask for as many points as the script holds, because the build takes two
        // numbers from the script for each point in the field.
        form_->SpinEdit1->SetValue(static_cast<std::int32_t>(points.size()));
        form_->SpinEdit2->SetValue(d);
        ScriptedDraws draws = ScriptedDraws::FromPoints(points);
        // Has to be in place before PaintOn and ends with this method, so a later paint needs a
        // script of its own.
        const ScopedDrawSource scope(draws);
        RecordingCanvas canvas;
        form_->PaintBox1->PaintOn(canvas);
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(PaintDescriptionTest, DescribesTheGraphItDrew) {
    // 0 and 1 are 5 apart, 2 and 3 are 4 apart, the pairs 60 apart.
    Paint({{0, 0}, {3, 4}, {60, 60}, {60, 64}}, 5);
    // The limit is 5 and points 0 and 1 are exactly 5 apart (3 and 4 make 5), so this also shows
    // that a distance equal to the limit joins.
    EXPECT_EQ(form_->PaintBox1->accessibleDescription(),
              QString::fromUtf8("4 точки, 2 ребра, 2 компоненты: {0, 1}, {2, 3}"));

    // The same points a unit too far apart: no edges at all.
    Paint({{0, 0}, {3, 4}, {60, 60}, {60, 64}}, 3);
    EXPECT_EQ(form_->PaintBox1->accessibleDescription(),
              QString::fromUtf8("4 точки, 0 рёбер, 4 компоненты: {0}, {1}, {2}, {3}"));

    // The smallest graph: one point has nothing to be joined to, and the earlier description must
    // give way to this one.
    Paint({{10, 10}}, 0);
    EXPECT_EQ(form_->PaintBox1->accessibleDescription(),
              QString::fromUtf8("1 точка, 0 рёбер, 1 компонента: {0}"));
}

TEST_F(PaintDescriptionTest, AFailedBuildLeavesTheLastDescription) {
    // A paint that succeeds first, so that there is a description to lose. The points are about 70
    // apart, within the limit of 100.
    Paint({{0, 0}, {50, 50}}, 100);
    const QString drawn = form_->PaintBox1->accessibleDescription();
    // Two points need four draws and the script below has two, so the build fails at its second
    // point. The steps of Paint() are repeated here because the field and the script must
    // disagree.
    form_->SpinEdit1->SetValue(2);
    ScriptedDraws draws = ScriptedDraws::FromPoints({{1, 2}});  // one point short
    const ScopedDrawSource scope(draws);
    RecordingCanvas canvas;
    // Called directly, PaintOn lets the exception through to its caller.
    EXPECT_THROW(form_->PaintBox1->PaintOn(canvas), ScriptExhausted);
    // The old words must stay complete: the description may change only after a build has
    // succeeded, or a reader would be told of a graph that was not drawn.
    EXPECT_EQ(form_->PaintBox1->accessibleDescription(), drawn);
}

}  // namespace
}  // namespace description_test
