// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// What the fuzz targets share: a broken invariant stops the run with a
// message, which libFuzzer reports as a crash and keeps the input for.
#pragma once

#include <cstdio>
#include <cstdlib>

// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the report names the condition and its line
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            (void)std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cc::fuzz {

// The input read as a stream of choices; zeros once it is used up, so
// that every input makes a whole run.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool Empty() const { return used_ >= size_; }

    std::uint8_t Byte() { return used_ < size_ ? data_[used_++] : 0; }

    // A number from 0 to below `bound` (at least 1), from as few bytes as it needs.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint32_t value = Byte();
        if (bound > 256) {
            value = (value << 8) | Byte();
        }
        if (bound > 65536) {
            value = (value << 16) | (std::uint32_t{Byte()} << 8) | Byte();
        }
        return value % bound;
    }

    std::uint16_t Unit() { return static_cast<std::uint16_t>((Byte() << 8) | Byte()); }

    std::int64_t Int64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | Byte();
        }
        std::int64_t result = 0;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

}  // namespace cc::fuzz
