// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// How FindComponents scatters points and joins them into lists.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "RandomBuilds.h"
#include "ReferenceEngine.h"
#include "TestDraws.h"
#include "Unit2.h"

namespace cc::graph {

namespace {

using test::Lists;
using test::PointsOf;
using test::ReferenceLists;
using test::ScriptedDraws;
using test::ScriptExhausted;
using test::WalkAll;
using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Holds the three results of one FindComponents call, so a test can hand the same set back in as
// the old results of a second build.
struct Build {
    TSI comp;
    Txy xy;
    Tmindex heads;
};

// Installs `draws` as the draw source for this one call only; the source before it is back in
// place on return. The caller keeps `draws` and can read its counts afterwards.
Build BuildFrom(ScriptedDraws& draws, std::int32_t n, std::int32_t d) {
    const ScopedDrawSource scope(draws);
    Build build;
    FindComponents(n, d, build.comp, build.xy, build.heads);
    return build;
}

// Takes the head pointers rather than what the lists hold, so that comparing two results tells
// whether the very same nodes still head the lists, which a WalkAll comparison of indices cannot.
std::vector<PAdjNode> HeadPointers(const Tmindex& heads) {
    std::vector<PAdjNode> out(heads.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        out[k] = heads[k];
    }
    return out;
}

// --- One small layout per rule of the distance test. ---

struct GeometryCase {
    const char* name;
    Points points;
    std::int32_t d;
    // Entry k is the list expected for point k: the indices of the points joined to it, itself
    // included, highest index first.
    Lists lists;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

const Lists kJoined{{1, 0}, {1, 0}};
const Lists kApart{{0}, {1}};
// With a negative reach a point is not even in its own list, but there is still one empty list per
// point.
const Lists kNoLists{{}, {}};

// Two points are joined when their distance, truncated to a whole number, is at most `d`. For
// KnightsMoveReach1 the offsets 1 and 2 give sqrt(5) = 2.24, which truncates to 2 and exceeds 1,
// so the points stay apart.
const auto kGeometryCases = std::to_array<GeometryCase>({
    {"OnePointListsItself", {{37, 58}}, 0, {{0}}},
    {"OnePointFarReach", {{99, 0}}, INT32_MAX, {{0}}},
    {"OnePointNegativeReach", {{5, 5}}, -1, {{}}},

    {"SamePlaceReach0", {{12, 34}, {12, 34}}, 0, kJoined},
    {"SamePlaceReach1", {{0, 0}, {0, 0}}, 1, kJoined},
    {"SamePlaceReach99", {{99, 99}, {99, 99}}, 99, kJoined},
    {"SamePlaceReachMax", {{50, 7}, {50, 7}}, INT32_MAX, kJoined},
    {"OneApartInXReach0", {{12, 34}, {13, 34}}, 0, kApart},
    {"OneApartInYReach0", {{12, 34}, {12, 33}}, 0, kApart},

    {"OneApartInXReach1", {{5, 5}, {6, 5}}, 1, kJoined},
    {"OneApartInYReach1", {{5, 5}, {5, 4}}, 1, kJoined},
    // sqrt(2) truncates to 1.
    {"OneApartInBothReach1", {{5, 5}, {6, 6}}, 1, kJoined},
    {"OneApartInBothOtherWayReach1", {{5, 5}, {4, 6}}, 1, kJoined},
    {"TwoApartInXReach1", {{5, 5}, {7, 5}}, 1, kApart},
    {"TwoApartInYReach1", {{5, 5}, {5, 3}}, 1, kApart},
    {"KnightsMoveReach1", {{5, 5}, {6, 7}}, 1, kApart},

    // 4^2 + 4^2 = 32: 5.66 truncates to 5; 4^2 + 5^2 = 41: 6.40.
    {"DiagonalReach5", {{0, 0}, {4, 4}}, 5, kJoined},
    {"BeyondDiagonalReach5", {{0, 0}, {4, 5}}, 5, kApart},
    {"Exactly100Reach100", {{0, 0}, {60, 80}}, 100, kJoined},
    {"Exactly100Reach99", {{0, 0}, {60, 80}}, 99, kApart},
    // 100.80 truncates to 100; 101.40 to 101.
    {"JustOver100Reach100", {{0, 0}, {60, 81}}, 100, kJoined},
    {"Over101Reach100", {{0, 0}, {61, 81}}, 100, kApart},
    // The farthest pair on the grid is 140.007 apart.
    {"FarCornersReach100", {{0, 0}, {99, 99}}, 100, kApart},
    {"FarCornersReach139", {{0, 0}, {99, 99}}, 139, kApart},
    {"FarCornersReach140", {{0, 0}, {99, 99}}, 140, kJoined},
    {"FarCornersReach141", {{99, 99}, {0, 0}}, 141, kJoined},
    // Reaches whose square, or the square of one more, overflows 32 bits.
    {"FarCornersReach46340", {{0, 0}, {99, 99}}, 46340, kJoined},
    {"FarCornersReach46341", {{0, 0}, {99, 99}}, 46341, kJoined},
    {"FarCornersReachMillion", {{0, 0}, {99, 99}}, 1000000, kJoined},
    {"FarCornersReachMaxLessOne", {{0, 99}, {99, 0}}, INT32_MAX - 1, kJoined},
    {"FarCornersReachMax", {{0, 99}, {99, 0}}, INT32_MAX, kJoined},

    {"SamePlaceReachMinus1", {{20, 20}, {20, 20}}, -1, kNoLists},
    {"SamePlaceReachMinus100", {{20, 20}, {20, 20}}, -100, kNoLists},
    {"SamePlaceReachMinPlusOne", {{20, 20}, {20, 20}}, INT32_MIN + 1, kNoLists},
    {"SamePlaceReachMin", {{20, 20}, {20, 20}}, INT32_MIN, kNoLists},

    // Not transitive: the ends of the row are 2 apart.
    {"RowOfThreeReach1", {{0, 0}, {1, 0}, {2, 0}}, 1, {{1, 0}, {2, 1, 0}, {2, 1}}},
    {"MutuallyCloseThree", {{50, 50}, {51, 50}, {50, 51}}, 2, {{2, 1, 0}, {2, 1, 0}, {2, 1, 0}}},
    {"SpreadThreeReachMax",
     {{0, 0}, {99, 99}, {0, 99}},
     INT32_MAX,
     {{2, 1, 0}, {2, 1, 0}, {2, 1, 0}}},
});

class GeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, ListsHoldExactlyThePointsWithinReach) {
    const GeometryCase& c = GetParam();
    ScriptedDraws draws = ScriptedDraws::FromPoints(c.points);
    const auto n = static_cast<std::int32_t>(c.points.size());
    const Build build = BuildFrom(draws, n, c.d);

    // Checks the scatter before the lists: if the points were misread, the lists below would be
    // judged against a layout that was never built.
    EXPECT_EQ(build.xy, PointsOf(draws.Script()));
    EXPECT_EQ(WalkAll(build.heads), c.lists);
}

// The case names become part of the test names, so each has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, GeometryTest, testing::ValuesIn(kGeometryCases),
                         [](const testing::TestParamInfo<GeometryCase>& test) {
                             return std::string(test.param.name);
                         });

// --- Random builds against the literal rule. ---

TEST(BuildTest, RandomBuildsDrawOnceEachAndMatchTheTruncatedDistanceRule) {
    for (const test::RandomBuild& random : test::RandomBuilds(20240611U, 1500)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        ScriptedDraws draws(random.script);
        const Build build = BuildFrom(draws, random.n, random.d);

        // One reseed, with no draw ahead of it, then two draws per point, x and y. A build that
        // drew a spare value or reseeded half way would fail here even if its lists were right.
        EXPECT_EQ(draws.Builds(), 1U);
        EXPECT_EQ(draws.DrawsAtLastReseed(), 0U);
        EXPECT_EQ(draws.DrawCount(), 2U * static_cast<std::size_t>(random.n));
        const Txy points = PointsOf(random.script);
        // The reference lists below come from the script's points, not from `build.xy`, so a wrong
        // scatter cannot vouch for itself. The assertions stop at the first build that differs
        // instead of reporting every later one.
        ASSERT_EQ(build.xy, points);
        ASSERT_EQ(build.comp.size(), points.size());
        ASSERT_EQ(WalkAll(build.heads), ReferenceLists(points, random.d));
    }
}

TEST(BuildTest, LargeRandomBuildsMatchTheTruncatedDistanceRule) {
    for (const test::RandomBuild& random : test::LargeRandomBuilds(8675309U, 120)) {
        SCOPED_TRACE("n = " + std::to_string(random.n) + ", d = " + std::to_string(random.d));
        ScriptedDraws draws(random.script);
        const Build build = BuildFrom(draws, random.n, random.d);

        EXPECT_EQ(draws.Builds(), 1U);
        EXPECT_EQ(draws.DrawCount(), 2U * static_cast<std::size_t>(random.n));
        const Txy points = PointsOf(random.script);
        ASSERT_EQ(build.xy, points);
        ASSERT_EQ(WalkAll(build.heads), ReferenceLists(points, random.d));
    }
}

TEST(BuildTest, EachBuildReseedsBeforeItsOwnDraws) {
    // Ten values are just enough for two points and then three: 2 * 2 + 3 * 2. The second reseed
    // therefore comes after 4 draws, and as reseeding does not rewind the script, the second build
    // starts at value 5.
    ScriptedDraws draws({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const ScopedDrawSource scope(draws);
    Build build;

    FindComponents(2, 0, build.comp, build.xy, build.heads);
    FindComponents(3, 0, build.comp, build.xy, build.heads);

    EXPECT_EQ(draws.Builds(), 2U);
    EXPECT_EQ(draws.DrawsAtLastReseed(), 4U);
    EXPECT_EQ(draws.DrawCount(), 10U);
    EXPECT_EQ(build.xy, (Txy{{5, 6}, {7, 8}, {9, 10}}));
}

TEST(BuildTest, NoPointsGivesThreeEmptyResults) {
    // Starts from three filled lists, so the empty results below show that the old ones were
    // cleared and not merely never written.
    ScriptedDraws earlier = ScriptedDraws::FromPoints({{1, 1}, {2, 2}, {90, 90}});
    Build build = BuildFrom(earlier, 3, 5);
    ASSERT_EQ(build.heads.size(), 3U);

    ScriptedDraws none({});
    {
        const ScopedDrawSource scope(none);
        FindComponents(0, 5, build.comp, build.xy, build.heads);
    }

    EXPECT_TRUE(build.comp.empty());
    EXPECT_TRUE(build.xy.empty());
    EXPECT_TRUE(build.heads.empty());
    // A build of no points still reseeds once, though it draws nothing.
    EXPECT_EQ(none.Builds(), 1U);
}

// --- A negative count is refused before anything is drawn or replaced. ---

// True when one of the whole numbers written in `text` is `number`.
bool Mentions(const std::string& text, std::int32_t number) {
    // The bounds check lets callers ask about the position just past the end. The cast matters
    // because isdigit is undefined for a negative char.
    const auto isDigit = [&text](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        // A minus sign counts only with a digit right behind it, so a lone dash is skipped like
        // any other character.
        const bool sign = text[at] == '-' && isDigit(at + 1);
        if (!sign && !isDigit(at)) {
            ++at;
            continue;
        }
        // Takes the whole run of digits with its sign, so that -40 is not found inside -400, nor
        // 40 inside -40. In "n = -40" the run starts at 4 and ends at 7.
        std::size_t end = sign ? at + 1 : at;
        while (isDigit(end)) {
            ++end;
        }
        // Comparing as text avoids parsing a run of digits that may be too long for 32 bits.
        if (text.compare(at, end - at, std::to_string(number)) == 0) {
            return true;
        }
        at = end;
    }
    return false;
}

class NegativeCountTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(NegativeCountTest, ThrowsNamingTheCountAndLeavesTheCallerAlone) {
    const std::int32_t n = GetParam();
    // At reach 3 these points form lists of different lengths: 0, 1 and 3 are joined, 2 and 5 are
    // joined, and 4 stands alone. Any disturbance of the old results has something to show up in.
    ScriptedDraws earlier =
        ScriptedDraws::FromPoints({{10, 10}, {12, 10}, {50, 50}, {10, 12}, {99, 0}, {51, 52}});
    Build build = BuildFrom(earlier, 6, 3);
    const TSI comp = build.comp;
    const Txy xy = build.xy;
    const Lists lists = WalkAll(build.heads);
    const std::vector<PAdjNode> heads = HeadPointers(build.heads);

    ScriptedDraws none({});
    const ScopedDrawSource scope(none);
    try {
        FindComponents(n, 10, build.comp, build.xy, build.heads);
        ADD_FAILURE() << "no exception for n = " << n;
    } catch (const ScriptExhausted&) {
        // Handled ahead of the general case, so that a draw is reported as a draw and not judged
        // by its message.
        ADD_FAILURE() << "drew points for n = " << n;
    } catch (const std::exception& e) {
        EXPECT_TRUE(Mentions(e.what(), n)) << "message: " << e.what();
    }

    // The refusal has to come even before the reseed, not just before the first draw.
    EXPECT_EQ(none.Builds(), 0U);
    EXPECT_EQ(build.comp, comp);
    EXPECT_EQ(build.xy, xy);
    // Both checks are needed: equal pointers alone would miss nodes changed in place, and equal
    // lists alone would miss a rebuild with the same content.
    EXPECT_EQ(HeadPointers(build.heads), heads);
    EXPECT_EQ(WalkAll(build.heads), lists);
}

// INT32_MIN is the one count whose negation does not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(Counts, NegativeCountTest, testing::Values(-1, -40, INT32_MIN));

// --- Who owns the nodes. ---

TEST(BuildTest, ListsLiveOnInACopyAfterTheOriginalIsReplaced) {
    // Declared outside the block because its script is needed for the reference lists at the end.
    ScriptedDraws first(test::RandomScript(7U, 30));
    Tmindex copy;
    {
        Build build = BuildFrom(first, 30, 40);
        copy = build.heads;
        // Drops the original's heads, then builds again, which may reuse any memory freed here.
        // Nodes that `copy` failed to keep alive could then show up as wrong lists.
        build.heads = Tmindex();
        ScriptedDraws second = ScriptedDraws::FromPoints({{0, 0}, {1, 1}, {2, 2}});
        const ScopedDrawSource scope(second);
        FindComponents(3, 150, build.comp, build.xy, build.heads);
    }

    EXPECT_EQ(WalkAll(copy), ReferenceLists(PointsOf(first.Script()), 40));
}

}  // namespace

}  // namespace cc::graph
