// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A build that runs out of memory part way must throw std::bad_alloc, leave
// the caller's comp, xy and heads as they were and leak nothing, wherever it
// ran out. This executable replaces the global operator new and delete to
// count allocations and to fail a chosen one, so it stands alone.
//
// It also runs under AddressSanitizer: the replacements take their memory
// from malloc and give it back with free, which ASan intercepts as usual,
// so its checks and the leak report at exit still apply.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "RandomBuilds.h"
#include "ReferenceEngine.h"
#include "TestDraws.h"
#include "Unit2.h"

namespace {

// The replaced operator new has nowhere else to keep its counts.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<std::int64_t> live{0};    // allocations not yet freed
std::atomic<std::int64_t> made{0};    // allocations ever made
std::atomic<std::int64_t> failAt{0};  // counts down to the one to fail
std::atomic<bool> armed{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

bool FailThisOne() {
    if (!armed.load()) {
        return false;
    }
    if (failAt.fetch_sub(1) == 1) {
        armed.store(false);
        return true;
    }
    return false;
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    if (FailThisOne()) {
        return nullptr;
    }
    size = size == 0 ? 1 : size;
    // Below operator new there is only malloc to take memory from.
    // NOLINTBEGIN(cppcoreguidelines-no-malloc)
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    // NOLINTEND(cppcoreguidelines-no-malloc)
    if (p != nullptr) {
        ++live;
        ++made;
    }
    return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void Release(void* p) noexcept {
    if (p != nullptr) {
        --live;
        std::free(p);  // NOLINT(cppcoreguidelines-no-malloc): what Allocate took
    }
}

std::size_t Alignment(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

// Makes the `nth` allocation from now fail, and only that one.
void Arm(std::int64_t nth) {
    failAt.store(nth);
    armed.store(true);
}

void Disarm() {
    armed.store(false);
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Alignment(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Alignment(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment,
                   const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size, Alignment(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size, Alignment(alignment));
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t /*alignment*/) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t /*alignment*/) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t /*alignment*/,
                     const std::nothrow_t& /*tag*/) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t /*alignment*/,
                       const std::nothrow_t& /*tag*/) noexcept {
    Release(p);
}

namespace cc::graph {

namespace {

using test::Lists;
using test::ScriptedDraws;
using test::WalkAll;

struct FailureCase {
    std::int32_t n;
    std::int32_t d;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << "n" << c.n << "_d" << c.d;
}

class AllocFailureTest : public testing::TestWithParam<FailureCase> {};

// Calls operator new directly: a new-expression whose result is only
// deleted again may be optimised away.
TEST(AllocFailureTest, ArmingFailsExactlyTheChosenAllocation) {
    Arm(3);
    void* first = ::operator new(8);
    void* second = ::operator new(8);
    EXPECT_THROW(::operator delete(::operator new(8)), std::bad_alloc);
    void* fourth = ::operator new(8);
    Disarm();
    ::operator delete(first);
    ::operator delete(second);
    ::operator delete(fourth);
}

// For N = 1, 2, ... the N-th allocation of the build fails, until N passes
// the number the build makes and it succeeds. Nothing here that allocates
// for good (such as SCOPED_TRACE) may run between the two counts of live
// allocations that frame the test.
TEST_P(AllocFailureTest, EveryFailedAllocationLeavesTheCallerAsItWas) {
    const auto [n, d] = GetParam();
    const std::int64_t liveAtStart = live.load();
    std::int64_t allocationsPerBuild = 0;
    {
        const std::vector<std::int32_t> script = test::RandomScript(5U, n);

        TSI comp;
        Txy xy;
        Tmindex heads;
        {
            ScriptedDraws earlier(test::RandomScript(6U, 9));
            const ScopedDrawSource scope(earlier);
            FindComponents(9, 40, comp, xy, heads);
        }
        const TSI compBefore = comp;
        const Txy xyBefore = xy;
        const Lists listsBefore = WalkAll(heads);
        const PAdjNode firstHeadBefore = heads[0];

        {
            ScriptedDraws draws(script);
            const ScopedDrawSource scope(draws);
            TSI c;
            Txy x;
            Tmindex h;
            const std::int64_t before = made.load();
            FindComponents(n, d, c, x, h);
            allocationsPerBuild = made.load() - before;
        }
        if (n > 0) {
            ASSERT_GT(allocationsPerBuild, 0) << "a build of points that allocates nothing";
        }

        for (std::int64_t nth = 1;; ++nth) {
            ScriptedDraws draws(script);
            const ScopedDrawSource scope(draws);
            const std::int64_t liveBefore = live.load();
            bool threw = false;
            Arm(nth);
            try {
                FindComponents(n, d, comp, xy, heads);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            Disarm();
            const std::int64_t liveAfter = live.load();

            if (!threw) {
                EXPECT_EQ(nth, allocationsPerBuild + 1) << "succeeded without allocation " << nth;
                EXPECT_EQ(xy, test::PointsOf(script));
                EXPECT_EQ(WalkAll(heads), test::ReferenceLists(xy, d));
                break;
            }
            ASSERT_EQ(liveAfter, liveBefore) << "leaked when allocation " << nth << " failed";
            ASSERT_EQ(comp, compBefore) << "allocation " << nth;
            ASSERT_EQ(xy, xyBefore) << "allocation " << nth;
            ASSERT_EQ(heads[0], firstHeadBefore) << "allocation " << nth;
            ASSERT_EQ(WalkAll(heads), listsBefore) << "allocation " << nth;
            ASSERT_LE(nth, allocationsPerBuild) << "threw with memory to spare";
        }
    }
    EXPECT_EQ(live.load(), liveAtStart) << "the last build's results were not all freed";
    RecordProperty("allocations_per_build", static_cast<int>(allocationsPerBuild));
}

// From a single point to builds of many points, on rows of bits and by grid rows.
INSTANTIATE_TEST_SUITE_P(Builds, AllocFailureTest,
                         testing::Values(FailureCase{0, 10}, FailureCase{1, 0}, FailureCase{2, -1},
                                         FailureCase{10, 30}, FailureCase{40, 150},
                                         FailureCase{70, INT32_MAX}, FailureCase{120, 60},
                                         FailureCase{300, 10}, FailureCase{1000, 5}),
                         [](const testing::TestParamInfo<FailureCase>& test) {
                             return "n" + std::to_string(test.param.n) + "_d" +
                                    (test.param.d < 0 ? "Minus" + std::to_string(-test.param.d)
                                                      : std::to_string(test.param.d));
                         });

}  // namespace

}  // namespace cc::graph
