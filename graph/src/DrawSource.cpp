// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "DrawSource.h"

#include <chrono>

#include "DistanceRule.h"

namespace cc::graph {

namespace {

ClockSeededDraws& ProgramDraws() {
    static ClockSeededDraws draws;
    return draws;
}

// The UI thread alone builds graphs, so a plain pointer serves.
DrawSource* current = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Every draw is a coordinate: 0 to kGridSize - 1.
constexpr auto kValues = static_cast<std::uint32_t>(kGridSize);

}  // namespace

void ClockSeededDraws::Reseed() {
    // PCG32 seeding: the clock picks the start, the build count the stream.
    // The steady clock is read directly unless a clock was given, so the
    // program's own builds make no call through a pointer for it.
    const std::int64_t ticks =
        clock_ != nullptr ? clock_()
                          : static_cast<std::int64_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count());
    ++builds_;
    state_ = 0;
    increment_ = (builds_ << 1U) | 1U;
    Next();
    state_ += static_cast<std::uint64_t>(ticks);
    Next();
}

std::uint32_t ClockSeededDraws::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
}

void ClockSeededDraws::DrawMany(std::span<std::int32_t> values) {
    // The same draws as Draw(), without a virtual call per value.
    for (std::int32_t& value : values) {
        value = ClockSeededDraws::Draw();
    }
}

std::int32_t ClockSeededDraws::Draw() {
    // Lemire's multiply-and-reject: unbiased over 0..99 without a division
    // on the common path.
    std::uint64_t product = std::uint64_t{Next()} * kValues;
    auto low = static_cast<std::uint32_t>(product);
    if (low < kValues) {
        const std::uint32_t threshold = (0U - kValues) % kValues;
        while (low < threshold) {
            product = std::uint64_t{Next()} * kValues;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32U);
}

DrawSource& CurrentDrawSource() {
    return current != nullptr ? *current : ProgramDraws();
}

ScopedDrawSource::ScopedDrawSource(DrawSource& source) : previous_(current) {
    current = &source;
}

ScopedDrawSource::~ScopedDrawSource() {
    current = previous_;
}

}  // namespace cc::graph
