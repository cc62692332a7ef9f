// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "BitRows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "DistanceRule.h"

namespace cc::graph {

namespace {

constexpr std::size_t kLanes = BitRows::kLanes;

// Bit j of the result is hits[j], for 8 bytes each 0 or 1: the multiply
// moves byte j's low bit to bit 56 + j, with no two terms meeting there.
std::uint64_t PackEight(std::span<const std::uint8_t, 8> hits) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, hits.data(), sizeof bytes);
    return (bytes * 0x0102040810204080ULL) >> 56U;
}

// Bit j of the result: is (xs[j], ys[j]) within reach of (x, y)? The rule
// on 16-bit values. The results go through bytes in a local array, so that
// nothing the compiler must keep in order stands between the loads and the
// tests.
std::uint64_t TestLanes(std::span<const std::int16_t, kLanes> xs,
                        std::span<const std::int16_t, kLanes> ys, std::int16_t x, std::int16_t y,
                        std::int16_t squaredReach) {
    std::array<std::uint8_t, kLanes> hits{};
    for (std::size_t j = 0; j < kLanes; ++j) {
        hits.at(j) = WithinReach(x, y, xs[j], ys[j], squaredReach) ? 1 : 0;
    }
    return PackEight(std::span(hits).first<8>()) | PackEight(std::span(hits).last<8>()) << 8U;
}

// The number of bits set. std::popcount becomes a library call on the
// plain x86-64 instruction set; this is a handful of instructions on any.
std::size_t CountBits(std::uint64_t v) {
    v -= (v >> 1U) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2U) & 0x3333333333333333ULL);
    v = (v + (v >> 4U)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((v * 0x0101010101010101ULL) >> 56U);
}

}  // namespace

void BitRows::Join(std::int32_t squaredReach) {
    // Every squared reach fits the lanes (DistanceRule.h).
    const auto reach16 = static_cast<std::int16_t>(squaredReach);
    // Copies the writes to the rows cannot reach, so that the loops need
    // not read them again after every word.
    const std::size_t size = size_;
    const std::size_t words = words_;
    const std::size_t lanes = lanes_;
    const std::span<const std::int16_t> xs = xs_;
    const std::span<const std::int16_t> ys = ys_;
    const std::size_t tail = size % kWordBits;
    const std::uint64_t lastWordMask =
        tail == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << tail) - 1;
    std::size_t total = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const std::span<std::uint64_t> row = rows_.subspan(k * words, words);
        std::size_t count = 0;
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t word = 0;
            const std::size_t end = std::min(lanes, (w + 1) * kWordBits);
            for (std::size_t l = w * kWordBits; l < end; l += kLanes) {
                word |= TestLanes(xs.subspan(l).first<kLanes>(), ys.subspan(l).first<kLanes>(),
                                  xs[k], ys[k], reach16)
                        << (l % kWordBits);
            }
            if (w == words - 1) {
                word &= lastWordMask;
            }
            row[w] = word;
            count += CountBits(word);
        }
        counts_[k] = count;
        total += count;
    }
    total_ = total;
}

}  // namespace cc::graph
