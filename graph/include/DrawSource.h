// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Where the engine gets its random grid coordinates from.
#pragma once

#include <cstdint>
#include <span>

namespace cc::graph {

// A source of uniform integers from 0 to 99. The engine calls Reseed() at
// the start of every build, then draws twice per point: x, then y.
class DrawSource {
  public:
    DrawSource() = default;
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;
    virtual ~DrawSource() = default;

    virtual void Reseed() = 0;
    virtual std::int32_t Draw() = 0;

    // Fills `values` in order, as as many calls of Draw() would; a source
    // may do it faster than one call per value.
    virtual void DrawMany(std::span<std::int32_t> values) {
        for (std::int32_t& value : values) {
            value = Draw();
        }
    }
};

// The program's generator: PCG32, re-seeded from the steady clock mixed with
// a count of builds, so two builds in a row never start from the same seed.
class ClockSeededDraws final : public DrawSource {
  public:
    // Where the seed's ticks come from: the steady clock, or a clock of the
    // caller's (a test's) that makes two sources start alike.
    using Clock = std::int64_t (*)();

    ClockSeededDraws() = default;
    explicit ClockSeededDraws(Clock clock) : clock_(clock) {}

    void Reseed() override;
    std::int32_t Draw() override;
    void DrawMany(std::span<std::int32_t> values) override;

  private:
    std::uint32_t Next();

    Clock clock_ = nullptr;  // none: the steady clock, called directly
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
    std::uint64_t builds_ = 0;
};

// The source every build draws from: the program's generator, unless a
// ScopedDrawSource is in force.
DrawSource& CurrentDrawSource();

// Makes `source` the current source for its lifetime (tests script points
// through this), then restores the previous one.
class ScopedDrawSource {
  public:
    explicit ScopedDrawSource(DrawSource& source);
    ScopedDrawSource(const ScopedDrawSource&) = delete;
    ScopedDrawSource& operator=(const ScopedDrawSource&) = delete;
    ~ScopedDrawSource();

  private:
    DrawSource* previous_;
};

}  // namespace cc::graph
