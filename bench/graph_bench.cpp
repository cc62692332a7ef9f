// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The engine's build time against the plain program of the reference engine
// (tests/support/ReferenceEngine.h), and how resident memory behaves over
// many builds. Measured figures: bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ReferenceEngine.h"
#include "ResidentMemory.h"
#include "Unit2.h"

namespace {

using cc::graph::FindComponents;
using cc::graph::Tmindex;
using cc::graph::TSI;
using cc::graph::Txy;
namespace baseline = cc::test::plain;

// Both sides free the previous build's nodes inside the timed call: the
// engine when the new lists replace the old in `heads`, the baseline by
// deleting them first.

void BM_FindComponents(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const auto d = static_cast<std::int32_t>(state.range(1));
    TSI comp;
    Txy xy;
    Tmindex heads;
    for (auto _ : state) {
        FindComponents(n, d, comp, xy, heads);
        benchmark::DoNotOptimize(comp.data());
        benchmark::DoNotOptimize(heads[0]);
        benchmark::ClobberMemory();
    }
}

void BM_BaselineFindComponents(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const auto d = static_cast<std::int32_t>(state.range(1));
    TSI comp;
    Txy xy;
    baseline::Heads heads;
    for (auto _ : state) {
        baseline::FindComponents(n, d, comp, xy, heads);
        benchmark::DoNotOptimize(comp.data());
        benchmark::DoNotOptimize(heads[0]);
        benchmark::ClobberMemory();
    }
    baseline::FreeLists(heads);
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "d"});
    b->Args({20, 0})->Args({20, 50})->Args({20, 100})->Args({200, 10})->Args({200, 50})->Args(
        {2000, 10});
}

BENCHMARK(BM_FindComponents)->Apply(Cases);
BENCHMARK(BM_BaselineFindComponents)->Apply(Cases);

#ifdef __linux__

constexpr int kBuilds = 100000;

// Resident growth over 100000 builds of 20 points at d = 100 into the same
// variables: a build that leaks or keeps old nodes shows here.
template <typename Build>
void ResidentGrowth(benchmark::State& state, Build build) {
    for (auto _ : state) {
        const double before = ResidentKiB();
        for (int i = 0; i < kBuilds; ++i) {
            build();
        }
        const double after = ResidentKiB();
        state.counters["rss_before_KiB"] = before;
        state.counters["rss_growth_KiB"] = after - before;
    }
    state.SetItemsProcessed(state.iterations() * kBuilds);
}

void BM_ResidentGrowth(benchmark::State& state) {
    TSI comp;
    Txy xy;
    Tmindex heads;
    ResidentGrowth(state, [&] { FindComponents(20, 100, comp, xy, heads); });
}

void BM_BaselineResidentGrowth(benchmark::State& state) {
    TSI comp;
    Txy xy;
    baseline::Heads heads;
    ResidentGrowth(state, [&] { baseline::FindComponents(20, 100, comp, xy, heads); });
    baseline::FreeLists(heads);
}

BENCHMARK(BM_ResidentGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineResidentGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
