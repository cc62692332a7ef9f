// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Scratch memory of one build and search: the rows of bits or the grid
// index, counts, the search's path. Every build and search takes its
// working memory from here, and all of it goes at once when they are done.
// A build of the window's sizes (at most 20 points) fits in the buffer and
// takes nothing from the heap for it; larger builds go on to the heap.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace cc::graph {

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): buffer_, on purpose
class Scratch {
  public:
    Scratch() = default;  // NOLINT(cppcoreguidelines-pro-type-member-init): buffer_, on purpose
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() = default;

    // Room for `count` values of a plain type, not yet written.
    template <typename T>
    std::span<T> Take(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        // T may be a pointer type: then this is room for pointers.
        // NOLINTNEXTLINE(bugprone-sizeof-expression)
        return {static_cast<T*>(Allocate(count * sizeof(T), alignof(T))), count};
    }

  private:
    // A bump allocator over the buffer; what does not fit gets a heap block of
    // its own. (Written out rather than std::pmr's monotonic resource, which
    // not every standard library in use here has.)
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        const std::size_t start = (used_ + alignment - 1) / alignment * alignment;
        if (start <= buffer_.size() && bytes <= buffer_.size() - start) {
            used_ = start + bytes;
            return std::span(buffer_).subspan(start).data();
        }
        // new[] aligns for every fundamental type, which Take holds T to. The
        // block is owned before the list of blocks can fail to grow.
        // NOLINTNEXTLINE(*-avoid-c-arrays): a run-time size
        auto block = std::unique_ptr<std::byte[]>(new std::byte[bytes]);
        overflow_.push_back(std::move(block));
        return overflow_.back().get();
    }

    // Left uninitialised: every element is written before it is read.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
    alignas(std::max_align_t) std::array<std::byte, 8192> buffer_;
    std::size_t used_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> overflow_;  // NOLINT(*-avoid-c-arrays)
};

}  // namespace cc::graph
