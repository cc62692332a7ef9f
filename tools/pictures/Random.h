// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The pictures' random source: SplitMix64, whose every output is fixed by its
// seed on any machine and library, so the pictures come out the same
// everywhere (the standard library's distributions are not specified that
// closely).
#pragma once

#include <cstdint>

namespace cc::pictures {

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with 53 random bits.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Bell-shaped in [-1, 1]: jagged paths look more natural than with a flat spread.
    double bell() { return (uniform() + uniform() + uniform()) * (2.0 / 3.0) - 1.0; }

  private:
    std::uint64_t state_;
};

}  // namespace cc::pictures
