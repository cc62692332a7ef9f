// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What the tests and benchmarks lean on: the reference engine's plain
// program (what the benchmarks time the engine against) makes the
// reference lists and numbering, and the draw sources hand out and count
// what they should.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <ostream>
#include <vector>

#include "ReferenceEngine.h"
#include "TestDraws.h"

namespace cc::test {

namespace {

struct PlainCase {
    std::int32_t n;
    std::int32_t d;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
    *out << "n=" << c.n << " d=" << c.d;
}

class PlainProgramTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainProgramTest, MakesTheReferenceListsAndNumbering) {
    const PlainCase c = GetParam();
    TSI comp;
    Txy xy;
    plain::Heads heads;
    // A second build into the same variables replaces the first.
    for (int build = 0; build < 2; ++build) {
        plain::FindComponents(c.n, c.d, comp, xy, heads);
        ASSERT_EQ(xy.size(), static_cast<std::size_t>(c.n));
        for (const TPointRec& p : xy) {
            EXPECT_TRUE(p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 100)
                << testing::PrintToString(p);
        }
        const Lists lists = plain::WalkAll(heads);
        EXPECT_EQ(lists, ReferenceLists(xy, c.d));
        EXPECT_EQ(comp, ReferenceComponents(lists));
    }
    plain::FreeLists(heads);
    EXPECT_TRUE(heads.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlainProgramTest,
                         testing::Values(PlainCase{0, 10}, PlainCase{1, 0}, PlainCase{20, -1},
                                         PlainCase{20, 0}, PlainCase{20, 30}, PlainCase{20, 150},
                                         PlainCase{200, 10}));

TEST(ReferenceListsTest, AreTheJoinedVerticesInDescendingOrder) {
    // 0 and 2 are 5 apart, 1 is far from both; at d = 5 the truncated
    // distance rule joins 0 and 2, at d = 4 it does not.
    const Txy xy{{0, 0}, {90, 90}, {3, 4}};
    EXPECT_EQ(ReferenceLists(xy, 5), (Lists{{2, 0}, {1}, {2, 0}}));
    EXPECT_EQ(ReferenceLists(xy, 4), (Lists{{0}, {1}, {2}}));
    EXPECT_EQ(ReferenceComponents(ReferenceLists(xy, 5)), (TSI{0, 1, 0}));
    EXPECT_EQ(ReferenceComponents(ReferenceLists(xy, 200)), (TSI{0, 0, 0}));
}

// Two builds: the first draws `first` values, the second `second`; what
// each build drew, or -1 where the source threw ScriptExhausted.
struct PlaybackCase {
    const char* name;
    ScriptedDraws::Playback playback;
    std::size_t first;
    std::size_t second;
    std::vector<std::int32_t> drawn;
};

void PrintTo(const PlaybackCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaybackTest : public testing::TestWithParam<PlaybackCase> {};

TEST_P(PlaybackTest, HandsOutTheScriptAndCountsAlike) {
    const PlaybackCase& c = GetParam();
    ScriptedDraws draws({10, 20, 30}, c.playback);
    std::vector<std::int32_t> drawn;
    const auto build = [&](std::size_t count) {
        draws.Reseed();
        for (std::size_t i = 0; i < count; ++i) {
            try {
                drawn.push_back(draws.Draw());
            } catch (const ScriptExhausted&) {
                drawn.push_back(-1);
            }
        }
    };
    build(c.first);
    EXPECT_EQ(draws.Builds(), 1U);
    EXPECT_EQ(draws.DrawsAtLastReseed(), 0U);
    build(c.second);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(draws.Builds(), 2U);
    // Every value handed out counts; a throw hands out none.
    std::size_t handedOut = 0;
    std::size_t inSecond = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] != -1) {
            ++handedOut;
            inSecond += i >= c.first ? 1 : 0;
        }
    }
    const std::size_t inFirst = handedOut - inSecond;
    EXPECT_EQ(draws.DrawCount(), handedOut);
    EXPECT_EQ(draws.DrawsAtLastReseed(), inFirst);
    EXPECT_EQ(draws.DrawsInLastBuild(), inSecond);
    EXPECT_EQ(draws.Script(), (std::vector<std::int32_t>{10, 20, 30}));
}

using Playback = ScriptedDraws::Playback;

INSTANTIATE_TEST_SUITE_P(
    Modes, PlaybackTest,
    testing::Values(PlaybackCase{"Once", Playback::Once, 2, 2, {10, 20, 30, -1}},
                    PlaybackCase{"EachBuild", Playback::EachBuild, 2, 4, {10, 20, 10, 20, 30, -1}},
                    PlaybackCase{"Cycling", Playback::Cycling, 4, 2, {10, 20, 30, 10, 10, 20}}),
    [](const testing::TestParamInfo<PlaybackCase>& param) { return param.param.name; });

TEST(ScriptedDrawsTest, FromPointsDrawsXThenY) {
    ScriptedDraws draws = ScriptedDraws::FromPoints({{1, 2}, {3, 4}});
    EXPECT_EQ(draws.Script(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(RecordingDrawsTest, PassesTheInnerDrawsOnAndKeepsThemPerBuild) {
    ScriptedDraws inner({1, 2, 3, 4, 5});
    RecordingDraws recording(inner);
    recording.Reseed();
    EXPECT_EQ(recording.Draw(), 1);
    EXPECT_EQ(recording.Draw(), 2);
    recording.Reseed();
    EXPECT_EQ(recording.Draw(), 3);
    EXPECT_EQ(recording.Recorded(), (std::vector<std::vector<std::int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(inner.Builds(), 2U);
    EXPECT_EQ(recording.Builds(), 2U);
    EXPECT_EQ(recording.DrawCount(), 3U);
    EXPECT_EQ(recording.DrawsInLastBuild(), 1U);
}

TEST(ExhaustedDrawsTest, RunsOutOfMemoryAsABuildStarts) {
    ExhaustedDraws draws;
    EXPECT_THROW(draws.Reseed(), std::bad_alloc);
    EXPECT_EQ(draws.Builds(), 0U);
}

}  // namespace

}  // namespace cc::test
